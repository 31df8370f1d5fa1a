#pragma once

#define IDR_COM_SERVER 177
