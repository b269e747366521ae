// The page-file rule that the renderer's page folder is looked after with.
#pragma once

#include <string>

// A folder entry is a page file when its name, turned to lower case, holds ".bmp"
// anywhere; masks count too.
bool IsPageFile(const std::string& name);
