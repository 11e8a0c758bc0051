// Smooth resampling of a picture to a new size: interpolated where it grows,
// averaged over the source pixels where it shrinks.
#pragma once

#include <QImage>
#include <QSize>

namespace kv {

// The picture resampled to `size`; the picture itself when the size is its own
// or either is empty.
QImage StretchPicture(const QImage& source, QSize size);

}  // namespace kv
