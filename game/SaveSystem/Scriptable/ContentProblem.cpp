/*
 * Logs content faults as error lines; the list form passes its entries in order to the single
 * form, which appends a non-empty outcome in brackets.
 */
#include "SaveSystem/Scriptable/ContentProblem.h"

#include "engine/core/Log.h"

void ContentProblem::Report(const std::vector<ContentProblem>& problems, std::string_view outcome) {
    for (const ContentProblem& problem : problems) {
        Report(problem, outcome);
    }
}

void ContentProblem::Report(const ContentProblem& problem, std::string_view outcome) {
    if (outcome.empty()) {
        engine::LogError("{}", problem.ToString());
    } else {
        engine::LogError("{} ({})", problem.ToString(), outcome);
    }
}
