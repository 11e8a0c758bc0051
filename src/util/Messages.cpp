/*
 * Holds the message sink, the question sink and the answer source as function-local statics behind
 * accessors, so each exists on first use; every setter moves the old hook out before installing
 * the new one and returns it, letting a caller put it back.
 */
#include "Messages.h"

#include <cstdio>

#include "Cp1251.h"

namespace kv {
namespace {

void PrintToStandardError(const std::string& text) {
  std::fprintf(stderr, "%s\n", Cp1251ToUtf8(text).c_str());
}

TMessageSink& Sink() {
  static TMessageSink sink = PrintToStandardError;
  return sink;
}

TQuestionSink& QuestionSink() {
  static TQuestionSink sink;
  return sink;
}

TAnswerSource& AnswerSource() {
  static TAnswerSource source;
  return source;
}

}  // namespace

TAnswerSource SetAnswerSource(TAnswerSource source) {
  TAnswerSource old = std::move(AnswerSource());
  AnswerSource() = std::move(source);
  return old;
}

bool AnswersScripted() { return static_cast<bool>(AnswerSource()); }

std::optional<std::string> ScriptedAnswer(const std::string& question) {
  if (!AnswerSource()) return std::nullopt;
  return AnswerSource()(question);
}

bool AskUser(const std::string& question) { return QuestionSink() && QuestionSink()(question); }

TQuestionSink SetQuestionSink(TQuestionSink sink) {
  TQuestionSink old = std::move(QuestionSink());
  QuestionSink() = std::move(sink);
  return old;
}

void ShowMessage(const std::string& text) { Sink()(text); }

TMessageSink SetMessageSink(TMessageSink sink) {
  TMessageSink old = std::move(Sink());
  // An empty function here would make ShowMessage throw std::bad_function_call, so the
  // standard-error printer takes its place.
  Sink() = sink ? std::move(sink) : TMessageSink(PrintToStandardError);
  return old;
}

}  // namespace kv
