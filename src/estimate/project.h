#pragma once
// The project file, *.ceilcalc.json: a job's rooms with every input as the user typed it, UTF-8
// JSON with "format": "ceilcalc-project" and "version": 1. Results are never stored; they are
// computed again on opening. Toolkit-free.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "estimate/room.h"

namespace estimate {

inline constexpr std::string_view kProjectFormat = "ceilcalc-project";
inline constexpr int kProjectVersion = 1;
inline constexpr std::string_view kProjectSuffix = ".ceilcalc.json";
inline constexpr std::size_t kMaxProjectBytes = 4u << 20;  // a job of hundreds of rooms is far smaller

enum class ProjectProblem {
    TooLarge,       // over kMaxProjectBytes
    NotJson,        // at line, column
    NotAProject,    // no "format": "ceilcalc-project"
    NewerVersion,   // a version this program does not know (detail: the version)
    Missing,        // a required field is missing (path)
    WrongType,      // a field of the wrong type (path)
    BadValue,       // a value out of its set or range (path, detail: the value)
    BadOutline,     // a room's outline refused (path, outline)
    CannotRead,     // the file could not be read (detail: the system's reason)
};

struct ProjectError {
    ProjectProblem problem;
    std::string path;    // the field's JSON path: "rooms[2].walls[0].length"; empty for the whole file
    // The value (a long one cut at 40 characters, a corners text whole), the version or the
    // system's reason, UTF-8; WrongType: the type wanted ("string", "number", "array",
    // "object"); BadOutline: the room's name; NotJson: what is wrong there, in English.
    std::string detail;
    int line = 0, column = 0;  // NotJson
    std::optional<layout::OutlineError> outline;  // BadOutline
};

struct ProjectReading {
    std::optional<Project> project;
    std::optional<ProjectError> error;
};

ProjectReading readProject(std::string_view text);
std::string writeProject(const Project& project);  // UTF-8, LF, ends with a newline

// From and to a file. A save writes a temporary file beside the target and renames it over,
// so a failed save leaves the old file whole; its error is the system's reason.
ProjectReading loadProject(const std::string& path);
std::optional<std::string> saveProject(const std::string& path, const Project& project);

// One line in English for the command-line tool, one sentence in Russian for the window; both
// name the field's path where there is one.
std::string projectErrorLine(const ProjectError& error);
std::string projectErrorSentence(const ProjectError& error);

}  // namespace estimate
