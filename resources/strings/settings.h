#pragma once

// The program's registry key, and defaults that depend on the language.
#define IDS_DEFAULT_FONT 349
#define IDS_REGISTRY_MAKER 4144
#define IDS_REGISTRY_PRODUCT 4145
