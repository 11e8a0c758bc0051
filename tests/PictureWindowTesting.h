// Pictures made for a test, and a way past the enlarged-picture window's
// modal show: the window is recorded and closed as soon as it shows.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <string>
#include <vector>

#include "viewers/uViewPic.h"

namespace kv::test {

inline std::string PictureBytes(int width, int height, const char* format) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes.toStdString();
}

// While it lives, every picture window that opens is recorded by its
// picture and closed.
class TPictureWindowCloser {
 public:
  explicit TPictureWindowCloser(std::vector<std::string>& opened) : FOpened(opened) {
    FTimer.setInterval(1);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      TfrmViewPic* window = TfrmViewPic::Current();
      if (!window || !window->isVisible()) return;
      FOpened.push_back(window->PictureFile());
      window->close();
    });
    FTimer.start();
  }

 private:
  std::vector<std::string>& FOpened;
  QTimer FTimer;
};

}  // namespace kv::test
