#pragma once

// The previewer started by the print manager finds in this environment variable the path of
// a file to make once its window is on the screen; the print manager asks its question then.
inline constexpr char kPreviewShownVariable[] = "JOV_PREVIEW_SHOWN_FILE";
// How the print manager asks the previewer to show its window; the only value is
// kPreviewShowMaximized. Without it the window comes up at its own size.
inline constexpr char kPreviewShowVariable[] = "JOV_PREVIEW_SHOW";
inline constexpr char kPreviewShowMaximized[] = "maximized";
