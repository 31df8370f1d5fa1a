#pragma once

// The print preview's bar, its status text and its refusal without a printer.
#define IDS_PREVIEW_PRINT 26610
#define IDS_PREVIEW_NEXT 26611
#define IDS_PREVIEW_PREV 26612
#define IDS_PREVIEW_ONE_PAGE 26613
#define IDS_PREVIEW_TWO_PAGE 26614
#define IDS_PREVIEW_ZOOM_IN 26615
#define IDS_PREVIEW_ZOOM_OUT 26616
#define IDS_PREVIEW_CLOSE 26617
#define IDS_PREVIEW_PAGE 26618
#define IDS_PREVIEW_PAGES 26619
#define IDS_PREVIEW_NO_PRINTER 26620
