#pragma once
// The route: the story as an ordered list of goals, one a line, read from a
// small text file (see tests/walk/route.txt for the words it knows).
#include <string>
#include <vector>

namespace walk {

struct Goal {
    std::string verb;               // "goto", "talk", "expect", ...
    std::vector<std::string> args;  // the words after it
    int line = 0;                   // line in the route file
    int chapter = 0;                // the chapter it belongs to
    std::string text;               // the line as written
};

struct Chapter {
    int number = 0;
    std::string title;
    int firstGoal = 0;  // index of its first goal (the chapter line itself)
};

struct Route {
    std::vector<Goal> goals;
    std::vector<Chapter> chapters;
    // The chapter that plays the first ending (its first "ending" goal), or 0.
    int FirstEnding() const {
        for (const Goal& g : goals)
            if (g.verb == "ending") return g.chapter;
        return 0;
    }
};

// Reads and checks a route; false with a message naming the line.
bool ParseRoute(const std::string& text, Route* route, std::string* error);

}  // namespace walk
