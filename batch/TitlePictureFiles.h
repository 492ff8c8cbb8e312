#pragma once
// The cover, poster and backdrop files of a movie ("%06d.jpg" of its movie
// id in the Covers, Posters and Backdrops folders of the current database).
// Read on the user-interface thread; the files may then be written from a
// worker, since every picture file is replaced whole (a view reading one
// meanwhile sees the old or the new picture).
#include <QString>

struct TitlePictureFiles {
    QString cover;
    QString poster;
    QString backdrop;
};

TitlePictureFiles PictureFilesOf(int movie);
