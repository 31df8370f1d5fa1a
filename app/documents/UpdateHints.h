#pragma once

// What an archive document tells its views with UpdateAllViews. The hint object is the entry concerned, or null;
// there is never a sending view, so every view hears each change.
enum UpdateHint
{
    HINT_FILE_ADDED = 1,
    HINT_FILE_REMOVED = 2,
    // Its name changed.
    HINT_FILE_CHANGED = 3,
    HINT_PATH_CHANGED = 4,
    HINT_REDRAW = 5,
    HINT_FILE_OPENED_AS_ARCHIVE = 7,
    HINT_SUBARCHIVE_OPENED = 8,
    HINT_SUBARCHIVE_CLOSED = 9,
    HINT_FILE_UPDATED = 11,
    HINT_FILE_ATTRIBUTES_CHANGED = 12,
    HINT_FILE_COMMENT_CHANGED = 13,
    HINT_SAMPLE_CREATED = 28,
    HINT_SAVE_HEADER_SETTINGS = 29
};
