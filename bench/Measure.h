#pragma once

#include <functional>
#include <string>

// User and system seconds of this process and of the children that it has waited for. Unlike the clock on the
// wall, this hardly depends on what else the machine is doing.
double MeasureProcessorTime(const std::function<void()>& action);
double MeasureWallTime(const std::function<void()>& action);

// The median times of several contenders, which take turns so that a disturbance hits them alike.
std::vector<double> MeasureInTurns(int runs, const std::vector<std::function<double()>>& contenders);

// These throw std::runtime_error when they fail.
void RunShell(const std::string& command);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, std::string_view bytes);
