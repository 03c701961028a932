#pragma once

#include <filesystem>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"

/// The pictures part of `lumbrith check-content`: every table field naming a picture must name a file of
/// the content folder (a missing one draws as a magenta box), and no SVG may use dashed strokes (the SVG
/// loader's dashing reads memory it never wrote, so dashed rings smear and frames differ between runs).
class PictureCheck {
public:
    /// One problem per table field (a `*Sprite` or `*Icon` column, or any `.svg`/`.png` value) naming a
    /// picture that is not under `contentDir`.
    static std::vector<ContentProblem> MissingPictures(const std::filesystem::path& contentDir);
    /// One problem per line of an SVG under `contentDir` that uses `stroke-dasharray`.
    static std::vector<ContentProblem> DashedStrokes(const std::filesystem::path& contentDir);
};
