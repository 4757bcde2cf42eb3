// The whole sprite sheet, region by region.
#pragma once

#include "font_files.h"
#include "raster.h"

raster paint_sheet(const font_files &fonts);
