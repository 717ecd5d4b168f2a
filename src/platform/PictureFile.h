#pragma once
// The pictures the program shows from its folder (the banner, the markers of
// the review list and the hotspot, a question's picture or exhibit) are read
// only from plain files, never waiting: a named pipe under a picture's name
// would hold the window that shows it for ever.

#include <QImage>
#include <QSize>
#include <QString>

// The picture in the file at `path` (a link to one is fine), read at
// `scaledSize` where that is valid; a null image where there is none, with
// `error` saying why (what stands there where it is no file, or the reader's
// reason).
QImage readPicture(const QString& path, QSize scaledSize = {}, QString* error = nullptr);
