// What the scripted dialogs were asked, by kind.
#pragma once

#include <string>
#include <vector>

#include "platform/testing.h"

// The records of one kind ("Notify", "RequestFile", ...), in the order asked.
inline std::vector<DialogRecord> Asked(const std::string& kind) {
  std::vector<DialogRecord> found;
  for (const DialogRecord& r : DialogLog())
    if (r.kind == kind) found.push_back(r);
  return found;
}

// Their texts: titles, messages or addresses.
inline std::vector<std::string> Texts(const std::string& kind) {
  std::vector<std::string> texts;
  for (const DialogRecord& r : Asked(kind)) texts.push_back(r.text);
  return texts;
}
