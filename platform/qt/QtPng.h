// PNG files of the program's pictures (the wheel, the calendar's month, the
// sky), written with libpng: the rows unfiltered and zlib's fastest level.
// These pictures are flat colours and thin lines; so written they are several
// times faster to save than through the toolkit's writer, which tries every
// filter on every row, and come out no larger.
#pragma once

#include <QByteArray>

class QImage;

// The image as the bytes of a PNG file: 8-bit RGB for an opaque image, RGBA
// otherwise, with the image's resolution. Empty for a null image or when the
// encoder fails.
QByteArray PngBytes(const QImage& image);
