#include "PercentPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <vector>

#include "PageBounds.h"
#include "PageNormaliser.h"

namespace kv {
namespace {

constexpr double kScreenDpi = 96;  // the resolution picture sizes are written for

// The format of the marked picture at a run of the document; invalid when
// the document no longer has one there.
QTextImageFormat MarkedAt(QTextDocument& document, int position, int length) {
  if (position < 0 || length <= 0 || position + length >= document.characterCount()) return {};
  QTextCursor cursor(&document);
  cursor.setPosition(position + 1);
  const QTextImageFormat format = cursor.charFormat().toImageFormat();
  return format.isValid() && PercentPicture(format.name().toStdString()) ? format : QTextImageFormat();
}

void SetFormat(QTextDocument& document, int position, int length, const QTextImageFormat& format) {
  QTextCursor cursor(&document);
  cursor.setPosition(position);
  cursor.setPosition(position + length, QTextCursor::KeepAnchor);
  cursor.setCharFormat(format);
}

// The width the line holding `position` has for its content, in the layout's units; none when it is not laid out.
std::optional<double> LineWidthAt(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return std::nullopt;
  // Asking for the block's place lays the document out up to it.
  document.documentLayout()->blockBoundingRect(block);
  const QTextLayout* layout = block.layout();
  if (!layout) return std::nullopt;
  const QTextLine line = layout->lineForTextPosition(position - block.position());
  if (!line.isValid()) return std::nullopt;
  return std::max(0.0, line.width());
}

// A width that keeps the picture within the lengths a page may ask for, its height too when it follows the width.
double Bounded(const QTextDocument& document, const QTextImageFormat& format, double width) {
  width = std::min(width, kMaxLength);
  if (format.hasProperty(QTextFormat::ImageHeight)) return width;
  const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
  if (image.width() > 0 && image.height() > 0)
    width = std::min(width, kMaxLength * image.width() / image.height());
  return width;
}

// Hands a copy of a document the pictures its original has read: the copy
// reads none itself (it would look for them on disk).
class TPicturesOf : public QObject {
  Q_OBJECT

 public:
  explicit TPicturesOf(const QTextDocument& original) : FOriginal(original) {}
  Q_INVOKABLE QVariant loadResource(int type, const QUrl& name) const { return FOriginal.resource(type, name); }

 private:
  const QTextDocument& FOriginal;
};

}  // namespace

void TPercentPictures::Find(const QTextDocument& document, bool marked) {
  FPictures.clear();
  if (!marked) return;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (!format.isImageFormat()) continue;
      const auto picture = PercentPicture(format.toImageFormat().name().toStdString());
      if (picture) FPictures.push_back({fragment.position(), fragment.length(), picture->Percent});
    }
}

void TPercentPictures::Fit(QTextDocument& document) const {
  if (FPictures.empty()) return;
  // Measured at their own sizes, since a table cell is as wide as what it
  // holds (measured at the sizes given last, they would shrink at every
  // fit), and in a copy, so that the document shown only ever takes its
  // final sizes: it would bring and take scroll bars meanwhile.
  TPicturesOf pictures(document);
  QTextDocument& copy = *document.clone(&pictures);
  copy.setUndoRedoEnabled(false);
  copy.documentLayout()->setPaintDevice(document.documentLayout()->paintDevice());
  copy.setPageSize(document.pageSize());
  QTextCursor edits(&copy);
  edits.beginEditBlock();
  for (const TPicture& picture : FPictures) {
    QTextImageFormat format = MarkedAt(copy, picture.Position, picture.Length);
    if (!format.hasProperty(QTextFormat::ImageWidth)) continue;
    format.clearProperty(QTextFormat::ImageWidth);
    SetFormat(copy, picture.Position, picture.Length, format);
  }
  edits.endEditBlock();
  // The layout's units grow with the zoom (its device's resolution); picture sizes do not.
  const QPaintDevice* device = document.documentLayout()->paintDevice();
  const double scale = device ? device->logicalDpiX() / kScreenDpi : 1.0;
  std::vector<std::optional<double>> lines;
  lines.reserve(FPictures.size());
  for (const TPicture& picture : FPictures) lines.push_back(LineWidthAt(copy, picture.Position));
  // A document shown is never edited: these changes are nothing to undo.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor sizes(&document);
  sizes.beginEditBlock();
  for (std::size_t i = 0; i < FPictures.size(); ++i) {
    const TPicture& picture = FPictures[i];
    QTextImageFormat format = MarkedAt(document, picture.Position, picture.Length);
    if (!format.isValid() || !lines[i]) continue;
    format.setWidth(Bounded(document, format, *lines[i] * picture.Percent / 100 / scale));
    SetFormat(document, picture.Position, picture.Length, format);
  }
  sizes.endEditBlock();
  document.setUndoRedoEnabled(undo);
}

}  // namespace kv

#include "PercentPictures.moc"
