#pragma once

// The preferences' New page: how new archive windows look, with a live sample beside the settings.
#define IDD_PREFERENCES_NEW 1046
#define IDC_NEW_SAMPLE_PLACE 1038
#define IDC_NEW_ADD_ON_NEW 1042
#define IDC_NEW_FONT_FACE 1048
#define IDC_NEW_FONT_SIZE 1049
#define IDC_NEW_DETAIL 1059
#define IDC_NEW_CONFIGURATION 1060
#define IDC_NEW_VIEW_OPTIONS 1061
#define IDC_NEW_COLUMNS 1094
// The scrolling box that holds the sample window.
#define IDC_NEW_SAMPLE_BOX 1000
