#pragma once

#include "platform/Types.h"

// The class library's command ids that the documents handle.
constexpr UINT kIdFileSave = 0xE103;
constexpr UINT kIdFileSaveAs = 0xE104;
constexpr UINT kIdEditUndo = 0xE12B;
constexpr UINT kIdEditRedo = 0xE12C;
// Runs the self-extractor's setup; no menu or button sends it.
constexpr UINT kIdSetupSelfExtractor = 32825;
constexpr UINT kIdDeinstall = 32822;
constexpr UINT kIdConvertArchive = 32819;
