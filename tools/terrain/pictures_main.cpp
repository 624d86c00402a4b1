// The terrain pictures alone: what the game's asset build needs of the terrain tool, without
// the shape splitting (and its geometry library).
//
//   terrainpictures OUTLINES.json DIR [WORLD]   the same as `terrain pictures`
#include "TerrainPicture.h"

int main(int argc, char** argv) { return terrain::picturesCommand({argv + 1, argv + argc}); }
