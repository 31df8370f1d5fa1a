#pragma once

// The property sheet's two templates and their controls.
#define IDD_PROPERTY_SHEET 21100
#define IDD_WIZARD_SHEET 21101
#define IDC_SHEET_TAB 12320
#define IDC_SHEET_APPLY 12321
#define IDC_SHEET_BACK 12323
#define IDC_SHEET_NEXT 12324
#define IDC_SHEET_FINISH 12325
#define IDC_SHEET_SEPARATOR 12326
