#include "TutorPrint.h"

#include <memory>

#include "HporaSheets.h"
#include "Options.h"
#include "Textbook.h"
#include "TutorScreen.h"
#include "TutorState.h"
#include "pack/gPackUtils.h"
#include "viewers/PrintHooks.h"
#include "viewers/skHTML.h"

namespace kv {

TTutorPrint::TTutorPrint(QWidget& owner, TTutorScreen& screen, const TTutorState& state, TTextbook& textbook,
                         const TDate& options)
    : FOwner(owner), FScreen(screen), FState(state), FTextbook(textbook), FOptions(options) {}

void TTutorPrint::PrintCurrent() {
  if (FState.PrintMode == 1) return PrintHporaSheets();
  if (FState.PrintMode != 2) return;
  if (TSkHtml* html = FScreen.Html()) PreviewViewer(&FOwner, *html, false);
}

void TTutorPrint::PrintHporaSheets() {
  // With no printer set up the preview still opens (on the default paper,
  // printing to a PDF file): nothing stops here for want of one.
  const TTopics& topics = FTextbook.LoadTopics();
  const int index = FState.TopicIndex;
  if (index < 0 || index >= topics.Count()) return;
  const TTopic& topic = topics.All()[static_cast<std::size_t>(index)];
  if (!topic.HasHpora) return;
  const std::vector<std::string> lines =
      BuildHporaSheets(FOptions.DirInfo + topic.HporaPrintFile, topic.HporaPrintCount,
                       [](const std::string& name) { return LoadPackText(name, ""); });
  // Loaded without a base reference: the pictures' names are course paths
  // (dir_info and the topic's file; "nil.jpg" in the course's folder). The
  // preview is modal, so the view lives exactly as long as it does.
  const auto sheets = std::make_unique<THtmlEx>(&FOwner);
  sheets->hide();
  sheets->LoadHtmlLines(lines);
  PreviewViewer(&FOwner, *sheets, true);
}

}  // namespace kv
