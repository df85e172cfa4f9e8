/*
 * Parses route text into chapters and goals, one line at a time. Each line loses everything from
 * its first '#' and is split on whitespace into a verb and its words. The word count is checked
 * against the verb table, and the goal is kept with its line number, its chapter and its raw text
 * with trailing spaces and carriage returns cut off. Chapter lines must count 1, 2, 3 in order,
 * and every other goal must follow one of them. Parsing stops at the first bad line with a message
 * naming it, and a route with no chapter is refused.
 */
#include "walk/route.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace walk {

namespace {

// Each verb with the least and most words it takes (-1: any number).
const std::map<std::string, std::pair<int, int>>& Verbs() {
    static const std::map<std::string, std::pair<int, int>> kVerbs = {
        {"chapter", {1, -1}}, {"newgame", {1, 1}},  {"continue", {1, 1}}, {"goto", {1, 3}},
        {"walk", {2, 2}},     {"talk", {1, -1}},    {"fight", {1, -1}},    {"loot", {0, 0}},     {"open", {1, 1}},
        {"dig", {2, 2}},      {"inn", {0, 0}},      {"church", {0, 0}},   {"buy", {1, 2}},
        {"sell", {1, 2}},     {"gear", {0, 1}},     {"equip", {1, 2}},    {"take", {1, 1}},
        {"leave", {0, 0}},    {"keeper", {0, 0}},   {"grind", {3, 6}},    {"save", {1, 1}},
        {"load", {1, 1}},     {"use", {1, 2}},      {"cast", {1, 2}},     {"warp", {1, 1}},
        {"ending", {1, 1}},   {"expect", {1, -1}},  {"step", {1, 2}},     {"wedding", {0, 0}},
        {"heal", {0, 0}},
    };
    return kVerbs;
}

}  // namespace

bool ParseRoute(const std::string& text, Route* route, std::string* error) {
    route->goals.clear();
    route->chapters.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int chapter = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string raw = line;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Goal g;
        // A blank or comment-only line adds no goal, but lineNo has already counted it, so
        // messages and Goal::line still match the file.
        if (!(words >> g.verb)) continue;
        std::string w;
        while (words >> w) g.args.push_back(w);
        g.line = lineNo;
        g.text = raw;
        while (!g.text.empty() && (g.text.back() == ' ' || g.text.back() == '\r')) g.text.pop_back();
        auto it = Verbs().find(g.verb);
        if (it == Verbs().end()) {
            *error = "line " + std::to_string(lineNo) + ": unknown goal '" + g.verb + "'";
            return false;
        }
        int n = static_cast<int>(g.args.size());
        // For example, 'walk' takes exactly 2 words, so 'walk a' (n = 1) and 'walk a b c' (n = 3)
        // both fail, while an upper bound of -1, as for 'talk', skips the upper check.
        if (n < it->second.first || (it->second.second >= 0 && n > it->second.second)) {
            *error = "line " + std::to_string(lineNo) + ": wrong number of words for '" + g.verb + "'";
            return false;
        }
        if (g.verb == "chapter") {
            chapter = std::atoi(g.args[0].c_str());
            if (chapter != static_cast<int>(route->chapters.size()) + 1) {
                *error = "line " + std::to_string(lineNo) + ": chapters must be numbered 1, 2, 3, ...";
                return false;
            }
            Chapter c;
            c.number = chapter;
            for (size_t i = 1; i < g.args.size(); ++i) c.title += (i > 1 ? " " : "") + g.args[i];
            // This is taken before the chapter line itself is pushed, so firstGoal is the index of
            // the chapter goal.
            c.firstGoal = static_cast<int>(route->goals.size());
            route->chapters.push_back(c);
        } else if (chapter == 0) {
            *error = "line " + std::to_string(lineNo) + ": a goal before the first chapter";
            return false;
        }
        g.chapter = chapter;
        route->goals.push_back(g);
    }
    if (route->chapters.empty()) {
        *error = "the route has no chapter";
        return false;
    }
    return true;
}

}  // namespace walk
