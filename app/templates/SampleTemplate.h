#pragma once

class CArcDocTemplate;

// The document type of the preferences' sample window: an empty Zip archive in a sample frame. It stays out of
// the document manager, so that no list of types, filter or File New command offers it.
CArcDocTemplate* CreateSampleTemplate();
