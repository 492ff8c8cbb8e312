#pragma once
// Writing a successful MediaInfo analysis into a record. Only what the
// analysis knows replaces what is stored: a running time of 0, an empty
// resolution, an unknown bit depth, container, codec, aspect ratio or frame
// rate, and empty audio and subtitle lists keep the stored values. The colour part of the
// colour-and-frame-rate value stays. On the user-interface thread.
class CMediaInfo;

void StoreMediaAnalysis(int movie, const CMediaInfo& info);
