#include "TopicListCheck.h"

#include <set>

#include "CheckReport.h"
#include "CourseFiles.h"
#include "OptionsCheck.h"
#include "RequireFile.h"
#include "tutor/HporaSheets.h"
#include "tutor/ItemFormat.h"
#include "tutor/Topics.h"
#include "tutor/XmlText.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// The line where the parser gave up on a file the player cannot read.
int FaultLine(const std::string& bytes) {
  pugi::xml_document document;
  TXmlLines lines;
  std::string error;
  LoadCourseXml(bytes, document, "root", error, &lines);
  return lines.FaultLine;
}

// A topic's page: named by its element, or the element has no file at all.
void CheckPage(const TCourseFiles& files, TCheckReport& report, const std::string& list, int line,
               const std::string& folder, const std::string& page, const char* element) {
  if (page.empty()) {
    report.Error(list, line, Utf8ToCp1251("у элемента ") + element + Utf8ToCp1251(" темы нет имени файла страницы"));
    return;
  }
  RequireFile(files, report, list, line, folder + page);
}

// The scanned pages of a summary, printed on the summary sheets.
void CheckSummaryPictures(const TCourseFiles& files, TCheckReport& report, const std::string& list, const TTopic& topic,
                          const std::string& folder) {
  int count = 0;
  try {
    count = StrToInt(topic.HporaPrintCount);
  } catch (const EConvertError&) {
    report.Error(
        list, topic.HporaLine,
        Utf8ToCp1251("count «") + topic.HporaPrintCount + Utf8ToCp1251("» не целое число: конспект не напечатается"));
    return;
  }
  constexpr int kPrintedPages = 2 * kSheetSlots;
  if (count > kPrintedPages)
    report.Warning(list, topic.HporaLine,
                   Utf8ToCp1251("страниц конспекта ") + std::to_string(count) +
                       Utf8ToCp1251(", а на листы помещается ") + std::to_string(kPrintedPages) +
                       Utf8ToCp1251(": остальные не напечатаются"));
  for (int page = 1; page <= std::min(count, kPrintedPages); ++page)
    if (!RequireFile(files, report, list, topic.HporaLine,
                     AddSuffixBeforeExt(folder + topic.HporaPrintFile, "#" + std::to_string(page))))
      return;  // one missing page says it: the rest are named alike
}

// An item template must fit its three arguments: the command, the topic's
// number and its title. Checked once a template, at the first topic using it.
void CheckItemTemplate(const TCourseFiles& files, TCheckReport& report, const std::string& list, const TTopic& topic,
                       const std::string& name) {
  std::string templ;
  if (!files.Read(name, templ)) {
    report.Error(list, topic.Line, files.MissingText(name));
    return;
  }
  try {
    FormatText(templ, {std::string("$info"), 0LL, topic.Name}, name);
  } catch (const EConvertError& error) {
    report.Error(name, 0, Utf8ToCp1251("шаблон строки списка не подходит: ") + error.what());
  }
}

}  // namespace

void CheckTopicList(const TCourseFiles& files, const TCheckedOptions& options, TCheckReport& report) {
  const std::string& folder = options.Options.Date.DirInfo;
  const std::string list = folder + "topic.xml";
  std::string bytes;
  if (!files.Read(list, bytes)) {
    // The list is read when a pupil opens it: a course that names no folder
    // for its theory may have no theory to open.
    if (options.Keys.Line("dir_info") != 0)
      report.Error(kOptionsFile, options.Keys.Line("dir_info"), files.MissingText(list));
    return;
  }
  TTopics topics;
  std::string error;
  if (!topics.Parse(bytes, error)) {
    report.Error(list, FaultLine(bytes), error);
    return;
  }
  RequireFile(files, report, list, 0, folder + "header.html");
  RequireFile(files, report, list, 0, folder + "footer.html");
  std::set<std::string> templates;
  bool summarySheets = false;
  for (const TTopic& topic : topics.All()) {
    // The list reads every topic's item template, titled or not.
    const std::string item = folder + AddSuffixBeforeExt("item.html", topic.Format);
    if (templates.insert(LowerCase(item)).second) CheckItemTemplate(files, report, list, topic, item);
    if (topic.HasInfo) CheckPage(files, report, list, topic.InfoLine, folder, topic.InfoFile, "html");
    if (topic.HasHpora) CheckPage(files, report, list, topic.HporaLine, folder, topic.HporaFile, "hpora");
    if (!topic.HporaPrintFile.empty()) {
      CheckSummaryPictures(files, report, list, topic, folder);
      if (!summarySheets)
        for (const char* sheet : {kSheetHeader, kSheetFront, kSheetBack, kSheetFooter})
          RequireFile(files, report, list, topic.Line, sheet);
      summarySheets = true;
    }
  }
}

}  // namespace kv
