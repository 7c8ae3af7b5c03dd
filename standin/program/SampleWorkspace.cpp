// parvohost's built-in sample workspace, in the format of a workspace file (parvohost.md),
// so that `parvohost --sample` gives a file to start one's own from. Each style has attribute
// values of its own, so that an answer tells which style it came from.
#include "Workspace.h"

namespace program {

// Answers a pointer to a raw string literal, which has static storage, so the text stays valid for
// the whole run and needs no freeing.
const char* SampleWorkspaceJson()
{
	// The sample uses every part of the format that WorkspaceReader.cpp accepts. The swatch names
	// given for qvtc and qvhc appear in "swatches", and each rule's "objects" indexes the two
	// texts, or SwatchReference and AddRule would fail. Every attribute is a list of three
	// numbers, as AddStyle requires. The first Body rule has one item of each value form that
	// ItemValue reads: integer, real, string, boolean, int16 object, file object and list. "flags"
	// has ten entries and "reals" has nine, the exact lengths SetPreferences checks.
	return R"({
  "swatches": ["Red", "Blue", "Paper"],
  "texts": [
    {"characterCopyfit": [[1, 0.5], [4, 2.0]], "paragraphCopyfit": [[2, 12.0]]},
    {"characterCopyfit": [[3, 1.5]]}
  ],
  "styles": [
    {
      "name": "[Default]", "translatable": true,
      "attributes": {
        "fs": [8, 12, 0.5], "le": [9, 14.4, 0.2], "tr": [-20, 20, 5], "hs": [95, 105, 1],
        "sb": [0, 6, 1], "sa": [0, 6, 1], "ws": [80, 120, 5], "ls": [-5, 5, 1], "gs": [97, 103, 1],
        "al": [0, 2, 1], "tf": [0, 1, 0.5], "mf": [0, 3, 1], "bf": [1, 2, 0.25]
      },
      "rules": [
        {"kind": "story", "adjustments": ["tracking"]}
      ]
    },
    {
      "name": "Body",
      "attributes": {
        "fs": [9, 11.5, 0.25], "le": [10.8, 13.8, 0.1], "tr": [-15, 10, 2.5], "hs": [97, 103, 0.5],
        "sb": [0, 4, 0.5], "sa": [2, 8, 0.5], "ws": [85, 115, 2.5], "ls": [-3, 3, 0.5], "gs": [98, 102, 0.5],
        "al": [1, 3, 1], "tf": [0, 2, 1], "mf": [1, 4, 1], "bf": [0.5, 1.5, 0.5]
      },
      "rules": [
        {
          "kind": "paragraph", "adjustments": ["leading", "fontSize"], "objects": [0],
          "items": {
            "line_count": 4, "depth": 2.5, "mode": "tight", "strict": true,
            "passes": {"int16": 3}, "profile": {"file": "/copyfit/body.qvp"}, "weights": [1, 2.5]
          }
        },
        {
          "kind": "frame", "adjustments": ["spaceBefore", "spaceAfter", "wordSpacing"], "objects": [0, 1],
          "items": {"line_count": 12}
        },
        {"kind": "paragraph", "adjustments": ["letterSpacing", "glyphScaling"]}
      ]
    },
    {
      "name": "Headline",
      "attributes": {
        "fs": [24, 36, 1], "le": [26, 40, 1], "tr": [-40, 0, 10], "hs": [90, 100, 2],
        "sb": [6, 18, 3], "sa": [3, 9, 3], "ws": [75, 100, 5], "ls": [-8, 0, 2], "gs": [95, 100, 1],
        "al": [2, 4, 1], "tf": [1, 3, 1], "mf": [2, 6, 2], "bf": [0, 1, 0.5]
      },
      "rules": [
        {"kind": "frame", "adjustments": ["fontSize"], "items": {"line_count": 2}}
      ]
    }
  ],
  "currentStyle": "Body",
  "preferences": {
    "reals": [0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5],
    "flags": [1, 0, 1, 100, 250, 0, 1, 0, 1, 0],
    "qvch": true, "tewr": false, "qvtc": "Red", "qvhc": "Blue", "qvwr": null, "lastValue": 7
  }
}
)";
}

}  // namespace program
