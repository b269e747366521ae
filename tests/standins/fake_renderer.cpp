// Stands in for the external renderer in the tests. Installed as
// renderer/Kelmora.exe in a temporary program folder, it
//  - records its current folder and arguments in "fake_renderer_record.txt" beside
//    itself (record_run.h);
//  - follows the instructions in "fake_renderer.cfg" beside itself, one a line:
//      marker                          leave the success marker "ok" in the current folder
//      rewrite <key>=<value>           in the script (the last argument), replace the
//                                      first line with that key, or add the line
//                                      before "--END--"; "?VXS" stays first
//      dropheader                      remove the script's first line
//      page <name> <w> <h> <r>,<g>,<b> write a 24-bit BMP of one colour into bmp_temp/
//      mask <name> <w> <h> <red>       write a mask (green 17, blue 34) into bmp_temp/
//                                      (bmp_temp/ is made when missing)
// Plain C++ and header-only test helpers: no project library.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/standins/record_run.h"
#include "tests/support/bmp_writer.h"

namespace {

// A 24-bit BMP filled with one colour.
void WriteBmp(const std::string& path, int w, int h, int r, int g, int b) {
  const uint32_t rgb = (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
  std::ofstream(path, std::ios::binary) << MakeBmp(w, h, 24, false, [rgb](int, int) { return rgb; });
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string KeyOf(const std::string& line) {
  std::string key = line.substr(0, line.find('='));
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

void RewriteScript(const std::string& path, const std::string& new_line, bool drop_header) {
  std::vector<std::string> lines = ReadLines(path);
  if (drop_header) {
    if (!lines.empty()) lines.erase(lines.begin());
  } else {
    bool replaced = false;
    for (std::string& line : lines)
      if (!replaced && line.find('=') != std::string::npos && KeyOf(line) == KeyOf(new_line)) {
        line = new_line;
        replaced = true;
      }
    if (!replaced) {
      size_t at = lines.size();
      for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "--END--") at = i;
      lines.insert(lines.begin() + static_cast<long>(at), new_line);
    }
  }
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string own = OwnFolder();
  WriteRunRecord(own + "/fake_renderer_record.txt", argc, argv);
  const std::string script = argc > 1 ? argv[argc - 1] : "";
  for (const std::string& line : ReadLines(own + "/fake_renderer.cfg")) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "marker") {
      std::ofstream("ok") << "ok";
    } else if (what == "rewrite") {
      RewriteScript(script, line.substr(line.find(' ') + 1), false);
    } else if (what == "dropheader") {
      RewriteScript(script, "", true);
    } else if (what == "page" || what == "mask") {
      std::string name, colour;
      int w = 0, h = 0, r = 0, g = 0, b = 0;
      words >> name >> w >> h >> colour;
      if (what == "page") {
        std::sscanf(colour.c_str(), "%d,%d,%d", &r, &g, &b);
      } else {
        r = std::atoi(colour.c_str());
        g = 17;
        b = 34;
      }
      mkdir("bmp_temp", 0777);
      WriteBmp("bmp_temp/" + name, w, h, r, g, b);
    }
  }
  return 0;
}
