// Pictures whose width is a percentage of the width around them. The engine
// has no such widths: the page names these pictures for their share (see
// kPercentPicturePrefix), and after every layout for a new width (a page
// set, the view resized or zoomed, a page laid out for paper) each gets its
// share of the width its block has, in pixels.
#pragma once

#include <vector>

class QTextDocument;

namespace kv {

class TPercentPictures {
 public:
  // The marked pictures of a document just set; looked for only when `marked`
  // says its page has any, so other pages cost nothing.
  void Find(const QTextDocument& document, bool marked);
  bool Empty() const { return FPictures.empty(); }
  // Sizes the pictures found in `document` (the one they were found in, or a
  // copy of it) for the width it is laid out for now.
  void Fit(QTextDocument& document) const;

 private:
  struct TPicture {
    int Position;  // in the document; a run of alike pictures is one
    int Length;
    double Percent;
  };
  std::vector<TPicture> FPictures;
};

}  // namespace kv
