#pragma once
// The movie editor's picture commands on its pictures in memory. Nothing is
// written or deleted here: the files follow when the record is stored
// (MovieEditorSession::SavePictures), so Cancel leaves them as they were.
#include "editor/model/MovieEditorSession.h"

// A new cover at full size (loaded, pasted or downloaded): it becomes the
// poster, and the cover is its copy shrunk to the thumbnail height of the
// quality setting.
void TakeCover(EditorPictures& pictures, const Picture& full, int thumbnailQuality);
// The cover from a file; false, with the pictures unchanged, when it cannot
// be loaded.
bool LoadCoverFile(EditorPictures& pictures, const QString& path, int thumbnailQuality);
// Turns the cover 90 degrees counter-clockwise; the poster is not turned.
void RotateCover(EditorPictures& pictures);
// The placeholder instead of the cover.
void RemoveCover(EditorPictures& pictures);

// A new backdrop; an invalid picture changes nothing and gives false.
bool TakeBackdrop(EditorPictures& pictures, const Picture& backdrop);
// The backdrop from a file; false, with the stored backdrop kept, when it
// cannot be loaded.
bool LoadBackdropFile(EditorPictures& pictures, const QString& path);
// Mirrors the backdrop left to right.
void MirrorBackdrop(EditorPictures& pictures);
// No backdrop: the stored one is deleted when the record is stored.
void RemoveBackdrop(EditorPictures& pictures);
