#include "StateDump.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidgetItemIterator>

#include "MessageDisplay.h"
#include "controls/skButtons.h"
#include "controls/skDiagram.h"
#include "controls/skFlash.h"
#include "controls/skMedia.h"
#include "controls/skPopMenu.h"
#include "controls/skTree.h"
#include "controls/skTreeEx.h"
#include "interpreter/PlayerLook.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "viewers/FormModel.h"
#include "viewers/skGrid.h"
#include "viewers/skHTML.h"
#include "viewers/skHtmlGrid.h"
#include "viewers/skImage.h"
#include "viewers/skListImg.h"
#include "viewers/uViewPic.h"
#include "form/skForm.h"
#include "uMain.h"
#include "print/PreviewForm.h"
#include "tutor/Exam.h"
#include "tutor/Journal.h"
#include "util/DiskFile.h"
#include "util/uUtils.h"

namespace kv {
namespace {

QString Utf8(const std::string& cp1251) { return ToQString(cp1251); }

// What a script needs of an HTML view: the page, its history, its zoom, the
// selection (where a search put it) and its form controls.
void DumpHtml(const TSkHtml& html, QJsonObject& dump) {
  dump["file"] = Utf8(html.CurrentFile());
  dump["title"] = Utf8(html.Title());
  dump["text"] = Utf8(html.PlainText());
  QJsonArray history;
  for (const auto& entry : html.History()) history.append(Utf8(entry.File));
  dump["history"] = history;
  dump["history_index"] = html.HistoryIndex();
  dump["position"] = html.GetPosition();
  dump["zoom"] = html.Zoom();
  dump["selection"] = Utf8(html.SelectedText());
  dump["selection_start"] = html.SelectionStart();
  const TFormModel& forms = html.Forms();
  QJsonArray controls;
  for (const auto& control : forms.Controls()) {
    QJsonObject attributes;
    for (const auto& [name, value] : control.Attributes) attributes[name] = value;
    controls.append(QJsonObject{{"id", control.Id},
                                {"kind", TFormModel::KindName(control.Kind)},
                                {"text", forms.Text(control.Index)},
                                {"checked", forms.Checked(control.Index)},
                                {"visible", !control.Hidden && control.Kind != TFormModel::TKind::Hidden},
                                {"read_only", forms.ReadOnly(control.Index)},
                                {"attributes", attributes}});
  }
  dump["form"] = controls;
}

// What a script needs of a tree: every entry in depth-first order, the one
// selected, and for a contents tree its history.
void DumpTree(const QTreeWidget& tree, QJsonObject& dump) {
  const bool checkBoxes = qobject_cast<const TSkTreeEx*>(&tree) != nullptr;
  QJsonArray items;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
    const QTreeWidgetItem* item = *it;
    int level = 0;
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++level;
    std::string argument;
    if (const auto* record = TSkTree::RecordOf(item)) argument = record->argument;
    if (const auto* record = TSkTreeEx::RecordOf(item)) argument = record->argument;
    QJsonObject entry{{"caption", item->text(0)},
                      {"level", level},
                      {"argument", Utf8(argument)},
                      {"expanded", item->isExpanded()}};
    if (checkBoxes) entry["checked"] = TSkTreeEx::IsChecked(item);
    items.append(entry);
  }
  dump["items"] = items;
  dump["selected"] = AbsoluteIndex(tree, tree.currentItem());
  const auto* contents = qobject_cast<const TSkTree*>(&tree);
  if (!contents) return;
  QJsonArray history;
  for (const std::string& caption : contents->FHistoryCaptions) history.append(Utf8(caption));
  dump["history"] = history;
  dump["history_pos"] = contents->FHistoryPos;
}

// A pop-up menu's items as they stand now, each with what choosing it runs.
void DumpMenu(const TSkPopMenu& menu, QJsonObject& dump) {
  QJsonArray items;
  for (const TSkItem* item : menu.FItemList)
    items.append(QJsonObject{{"caption", item->text()},
                             {"command", Utf8(item->FCommand)},
                             {"shortcut", item->shortcut().toString(QKeySequence::PortableText)},
                             {"checked", item->isChecked()},
                             {"enabled", item->isEnabled()}});
  dump["items"] = items;
}

// A gallery's entries in display order and the framed one (-1 until one is chosen).
void DumpGallery(const TListImg& gallery, QJsonObject& dump) {
  QJsonArray entries;
  for (const TGalleryEntry& entry : gallery.Strip().Entries())
    entries.append(QJsonObject{{"name", Utf8(entry.Name)}, {"thumbnail", Utf8(entry.Thumbnail)}, {"title", Utf8(entry.Title)}});
  dump["entries"] = entries;
  dump["current"] = gallery.Strip().CurrentName().empty() ? -1 : gallery.Strip().CurrentIndex();
}

// An image's picture file and the picture's own size; the control's is its bounds.
void DumpImage(const TSkImage& image, QJsonObject& dump) {
  dump["file"] = Utf8(image.FileName());
  dump["picture_width"] = image.OriginalSize().width();
  dump["picture_height"] = image.OriginalSize().height();
}

// An HTML table's generated table, its lines joined, besides what its view shows.
void DumpHtmlGrid(const TskHtmlGrid& grid, QJsonObject& dump) {
  std::string html;
  for (const std::string& line : grid.TableLines()) html += line + "\r\n";
  dump["html"] = Utf8(html);
}

// A grid's texts row by row, headers included, and how many rows and columns are headers.
void DumpGrid(const TSkGrid& grid, QJsonObject& dump) {
  QJsonArray rows;
  for (const std::vector<std::string>& cells : grid.Cells()) {
    QJsonArray row;
    for (const std::string& cell : cells) row.append(Utf8(cell));
    rows.append(row);
  }
  dump["cells"] = rows;
  dump["fixed"] = QJsonObject{{"rows", grid.FixedRows()}, {"columns", grid.FixedColumns()}};
}

// A diagram's bars from the top: the name, the value as shown, the length
// drawn and the x where the bar ends.
void DumpDiagram(const TskDiagram& diagram, QJsonObject& dump) {
  QJsonArray bars;
  for (const auto& bar : diagram.Bars())
    bars.append(QJsonObject{{"name", Utf8(bar->Caption())}, {"value_text", Utf8(bar->ValueText())},
                            {"length", bar->Length()}, {"right", bar->Length() ? bar->Parts().Bar.Right : 0}});
  dump["bars"] = bars;
}

// A movie player's file as the course gave it, its timeline (frames from 1),
// the back end that plays it ("" when none does) and the notice it shows instead.
void DumpFlash(const TSkFlash& flash, QJsonObject& dump) {
  dump["file"] = Utf8(flash.FFileName);
  dump["playing"] = flash.Playing();
  dump["frame"] = flash.CurrentFrame();
  dump["total_frames"] = flash.TotalFrames();
  dump["engine"] = flash.EngineName();
  dump["notice"] = flash.NoticeText();
}

// A media player's file as the course gave it, whether it plays, and where it is, in milliseconds.
void DumpMedia(const TSkMedia& media, QJsonObject& dump) {
  dump["file"] = Utf8(media.FileName());
  dump["playing"] = media.Playing();
  dump["position_ms"] = static_cast<double>(media.PositionMs());
  dump["length_ms"] = static_cast<double>(media.LengthMs());
}

QJsonObject DumpObject(const TSkStract& stract, const TSkStract::TRegistered& entry) {
  QObject* object = entry.Object;
  // The object it lies in, as its description names it; the form's for one on the page.
  const std::string master = stract.Ini().ReadValue(entry.Name, "master", "");
  QJsonObject dump{{"name", Utf8(entry.Name)},
                   {"type", QString::fromStdString(entry.Type)},
                   {"parent", Utf8(master.empty() ? stract.FormName() : master)},
                   // The theme object its skin key named (or "default", given at creation), "" for none.
                   {"theme", object ? object->property("theme").toString() : QString()}};
  QString text;
  bool down = false;
  bool checked = false;
  QJsonArray items;
  int selected = -1;
  int position = 0;
  auto* widget = qobject_cast<QWidget*>(object);
  if (auto* speed = qobject_cast<TSkSpeedButton*>(object)) {
    text = speed->text();
    down = speed->isChecked() || speed->isDown();
  } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
    text = button->text();
    checked = button->isCheckable() && button->isChecked();
  } else if (auto* label = qobject_cast<QLabel*>(object)) {
    text = label->text();
  } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
    text = edit->text();
  } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
    text = combo->currentText();
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
    selected = combo->currentIndex();
  } else if (auto* list = qobject_cast<QListWidget*>(object)) {
    for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
    selected = list->currentRow();
  } else if (auto* spin = qobject_cast<QSpinBox*>(object)) {
    text = spin->text();
    position = spin->value();
  } else if (auto* slider = qobject_cast<QAbstractSlider*>(object)) {
    position = slider->value();
  } else if (auto* bar = qobject_cast<QProgressBar*>(object)) {
    position = bar->value();
  } else if (auto* menu = qobject_cast<TSkPopMenu*>(object)) {
    selected = menu->FCheckIndex;
  }
  // A menu is no control on the page: its own visibility is whether it is open.
  dump["visible"] = widget ? !widget->isHidden() : false;
  // On screen: its window shown and every control it lies in visible too.
  dump["shown"] = widget ? widget->isVisible() : false;
  dump["enabled"] = widget ? widget->isEnabled() : true;
  dump["text"] = text;
  dump["down"] = down;
  dump["checked"] = checked;
  dump["items"] = items;
  dump["selected"] = selected;
  dump["position"] = position;
  if (const auto* html = qobject_cast<TSkHtml*>(object)) DumpHtml(*html, dump);
  if (const auto* tree = qobject_cast<QTreeWidget*>(object)) DumpTree(*tree, dump);
  if (const auto* menu = qobject_cast<TSkPopMenu*>(object)) DumpMenu(*menu, dump);
  if (const auto* gallery = qobject_cast<TListImg*>(object)) DumpGallery(*gallery, dump);
  if (const auto* image = qobject_cast<TSkImage*>(object)) DumpImage(*image, dump);
  if (const auto* htmlGrid = qobject_cast<TskHtmlGrid*>(object)) DumpHtmlGrid(*htmlGrid, dump);
  if (const auto* grid = qobject_cast<TSkGrid*>(object)) DumpGrid(*grid, dump);
  if (const auto* diagram = qobject_cast<TskDiagram*>(object)) DumpDiagram(*diagram, dump);
  if (const auto* media = qobject_cast<TSkMedia*>(object)) DumpMedia(*media, dump);
  if (const auto* flash = qobject_cast<TSkFlash*>(object)) DumpFlash(*flash, dump);
  const QRect geometry = widget && !qobject_cast<TSkPopMenu*>(object) ? widget->geometry() : QRect();
  dump["x"] = geometry.x();
  dump["y"] = geometry.y();
  dump["width"] = geometry.width();
  dump["height"] = geometry.height();
  return dump;
}

}  // namespace

QJsonObject DumpState() {
  QJsonArray messages;
  for (const std::string& message : ShownMessages()) messages.append(QString::fromStdString(message));
  QJsonArray windows;
  for (const TSkStract* stract : TSkStract::Living()) {
    QJsonArray objects;
    for (const auto& entry : stract->Objects())
      if (entry.Object) objects.append(DumpObject(*stract, entry));
    const TSkForm* form = stract->Form();
    if (!form) continue;
    const QRect bounds = form->geometry();
    QJsonArray commands;
    for (const std::string& command : stract->RecentCommands()) commands.append(Utf8(command));
    windows.append(QJsonObject{{"description", Utf8(stract->FileName())},
                               {"caption", form->windowTitle()},
                               // The skin file the window's look comes from, as the description
                               // names it, or the built-in look it shows.
                               {"skin", Utf8(LookOf(form))},
                               {"x", bounds.x()},
                               {"y", bounds.y()},
                               {"width", bounds.width()},
                               {"height", bounds.height()},
                               {"maximized", form->IsMaximised()},
                               {"visible", form->isVisible()},
                               {"page", stract->PageIndex()},
                               // Whether its page is the one its window shows.
                               {"active", stract->Page() && form->Notebook() &&
                                              form->Notebook()->currentWidget() == stract->Page()},
                               {"objects", objects},
                               {"commands", commands}});
  }
  if (const TfrmViewPic* picture = TfrmViewPic::Current()) {
    const QRect bounds = picture->geometry();
    windows.append(QJsonObject{{"description", kPictureWindow},
                               {"file", Utf8(picture->PictureFile())},
                               {"caption", picture->windowTitle()},
                               {"full_screen", picture->FullScreen()},
                               {"x", bounds.x()},
                               {"y", bounds.y()},
                               {"width", bounds.width()},
                               {"height", bounds.height()},
                               {"visible", picture->isVisible()}});
  }
  // The look the user chose for the whole player.
  QJsonObject dump{{"messages", messages},
                   {"windows", windows},
                   {"look", Utf8(CurrentLook())},
                   {"course", QString::fromStdString(NativeProgramFolder())}};
  for (QWidget* window : QApplication::topLevelWidgets())
    if (const auto* main = qobject_cast<TfrmMain*>(window)) {
      const TTutorState& state = main->State();
      dump["tutor"] = QJsonObject{{"topic_index", state.TopicIndex},
                                  {"page_kind", QString::fromStdString(state.PageKind)},
                                  {"print_mode", state.PrintMode},
                                  {"remaining", state.Remaining},
                                  {"right_count", state.RightCount},
                                  {"control_id", state.ControlId},
                                  {"journal", QString::fromStdString(NativePathOf(main->Journal().File()))},
                                  {"exam_running", main->Exam().Running()}};
      if (const TfrmFind* search = main->SearchWindow()) dump["search"] = QJsonObject{{"searching", search->Searching()}};
    }
  for (QWidget* window : QApplication::topLevelWidgets())
    if (const auto* preview = qobject_cast<TfrmPreviewForm*>(window); preview && preview->isVisible())
      dump["preview"] = QJsonObject{{"pages", preview->PageCount()},
                                    {"page", preview->Page()},
                                    {"zoom_mode", preview->ZoomMode()},
                                    {"zoom", preview->Zoom()},
                                    {"two_pages", preview->TwoPages()},
                                    {"landscape", preview->Printer().Landscape()},
                                    {"print_scale", preview->PrintScale()},
                                    {"page_numbers", preview->PageNumbers()}};
  return dump;
}

}  // namespace kv
