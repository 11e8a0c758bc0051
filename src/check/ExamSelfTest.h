// The exam taken as a pupil who knows every answer would take it, many times
// over: drawn through the player's own generation with different seeds,
// answered right and then wrong, and checked as the player checks it. What
// keeps such a pupil from a "5" (an answer the pages do not let them give, a
// right answer never accepted), a wrong exam that does not get "2", a report
// that leaves an answer uncoloured, or a journal the row cannot go into, is
// a finding, at the question's line in its test file.
#pragma once

#include <string>

#include "CheckReport.h"

namespace kv {

inline constexpr int kDefaultExamSeeds = 20;

// Tries the exam of the course in `folder` (a native path) with the seeds 1 to `seeds`.
TCheckReport ExamSelfTest(const std::string& folder, int seeds = kDefaultExamSeeds);

}  // namespace kv
