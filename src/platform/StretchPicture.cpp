/*
 * Resamples with Qt's smooth scaling, ignoring aspect ratio; trivial cases return the source.
 */
#include "StretchPicture.h"

namespace kv {

QImage StretchPicture(const QImage& source, QSize size) {
  if (source.isNull() || size.isEmpty() || source.size() == size) return source;
  return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace kv
