/*
 * Opens a picture through plainfile::open, which refuses a pipe or device under its name before
 * anything is read. It then decodes it with QImageReader, scaled when asked, and reports the
 * opener's or the reader's reason on failure.
 */
#include "platform/PictureFile.h"

#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <unistd.h>

#include "platform/PlainFile.h"

QImage readPicture(const QString& path, QSize scaledSize, QString* error) {
    QString why;
    const int fd = plainfile::open(path, O_RDONLY, 0, &why, plainfile::Links::Followed);
    if (fd < 0) {
        if (error) *error = why;
        return {};
    }
    QFile file;  // owns the handle from here on
    // If QFile cannot adopt the descriptor it does not own it, so it is closed here by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error) *error = file.errorString();
        return {};
    }
    QImageReader reader(&file);
    if (scaledSize.isValid()) reader.setScaledSize(scaledSize);
    const QImage image = reader.read();
    if (image.isNull() && error) *error = reader.errorString();
    return image;
}
