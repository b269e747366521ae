// Stands in for the script editor in tests. Placed as renderer/Wendlepad in a test's
// program folder, it
// - records its current folder and its arguments in "fake_editor_record.txt" beside
//   itself (record_run.h);
// - edits the script named by its arguments (joined with single blanks, as the real
//   editor does) when "fake_editor_edit.txt" lies beside it. That file holds groups of
//   three lines: a section tag (for example "[MESH0]"), a line of that section as it
//   stands, and the line that replaces it. The script is then written back as the real
//   editor's "Update and Exit" writes it: every line with one LF, CRs gone. Without the
//   file the script is left alone, as after "Cancel & Exit".
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/standins/record_run.h"

namespace {

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  if (ok) s << in.rdbuf();
  return s.str();
}

// Lines as the editor loads them: split at LF, every CR dropped, no empty line for a
// final LF, at least one line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  if (lines.size() > 1 && !text.empty() && text.back() == '\n') lines.pop_back();
  return lines;
}

void ApplyEdit(std::vector<std::string>& lines, const std::string& section, const std::string& from,
               const std::string& to) {
  bool inside = false;
  for (std::string& line : lines) {
    if (line == section) {
      inside = true;
    } else if (inside && line.rfind("[/", 0) == 0) {
      inside = false;
    } else if (inside && line == from) {
      line = to;
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = OwnFolder();

  WriteRunRecord(folder + "/fake_editor_record.txt", argc, argv);
  std::string script;
  for (int i = 1; i < argc; ++i) script += (i > 1 ? " " : "") + std::string(argv[i]);

  bool have_edits = false;
  const std::vector<std::string> edits = SplitLines(ReadAll(folder + "/fake_editor_edit.txt", have_edits));
  if (!have_edits || script.empty()) return 0;

  bool have_script = false;
  std::vector<std::string> lines = SplitLines(ReadAll(script, have_script));
  if (!have_script) return 0;
  for (size_t i = 0; i + 2 < edits.size(); i += 3) ApplyEdit(lines, edits[i], edits[i + 1], edits[i + 2]);

  std::ofstream out(script, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  return 0;
}
