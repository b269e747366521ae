// The BMP page export.
#pragma once

#include <string>

#include "creator/job/wizard_state.h"

void ExportBmpPages(Wizard& w, std::string source, std::string destination);
// 1 when the copy was made, 0 when it was refused.
int CopyFileBuffered(const std::string& source_path, const std::string& target_path, int overwrite,
                     int block_size);
