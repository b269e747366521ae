// The frame of an output build, shared by the PNG builder and the BMP export: the
// choice of folders, the page test and the names built from an entry, the progress
// counting, the prefix check and the ending.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

// Counters of one build run.
struct BuildCounters {
  int entry_total = 0;  // page files of the counting pass, masks included
  int steps = 0;        // loading or copy steps taken
  int pages = 0;        // pages that reached their save or copy check
};

// Asks for whichever folder is empty; the destination's answer is kept in
// dir_output, also an empty one. False when either folder is still empty.
bool ChooseBuildFolders(Wizard& w, std::string& source, std::string& destination);

// A page of a build: a page file whose upper-case name holds no "_TMSK".
bool IsBuildPage(const std::string& name);
// The entry name without its extension (from the last "." on).
std::string PageBaseName(const std::string& name);
std::string ColourPagePath(const std::string& source, const std::string& base);
std::string MaskPagePath(const std::string& source, const std::string& base);

// Takes the next event (waiting) and every further queued one; true when one of them
// was a cancel request.
bool BuilderCancelled(Wizard& w);

// One more step: bar_total shows steps / entry_total.
void AdvanceTotalBar(Wizard& w, BuildCounters& counters);

// The file-name prefix as txt_prefix holds it now. False, after the serious message,
// when it holds a folder separator: a name with it would land outside the folder
// the user chose.
bool TakeFilePrefix(Wizard& w, std::string& prefix);

// The closing notice with the pages finished, and the progress window hidden.
void EndBuild(Wizard& w, const BuildCounters& counters);
