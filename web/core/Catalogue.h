#pragma once

#include <string>
#include <string_view>

// The page's translation of the core's sentences: a catalogue made from a
// translations/*.ts file at build time (tools/ts-catalogue.py), installed as
// the core's translation. A message the catalogue lacks, and one whose plural
// forms do not fit, stays English. Answers the empty text when the catalogue
// is installed, else why not; an unreadable catalogue leaves English in place.
std::string InstallCatalogue(std::string_view json);
