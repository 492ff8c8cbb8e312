#pragma once
// The update script the signature target signs once with a key of its own;
// the seed generator writes the same bytes, so that the fuzzer starts from
// the signed text and every mutation it tries is a change to that text.
inline constexpr char kSignedScriptSeed[] =
    "#job \"update\"\r\n"
    "#version \"541\"\r\n"
    "#whatsnew:\"Faster start; the cover flow scrolls with the wheel\"\r\n"
    "#replace:\"kivo\" sha256=6b86b273ff34fce19d6b804eff5a3f5747ada4eaa22f1d49c01e52ddb7875b4b size=1 "
    "\"%AppFolder%/kivo\"\r\n"
    "#get:\"assets/tv.png\" sha256=d4735e3a265e16eee03f59718b9b5d03019c07d8b6c51f90da3a666eec13ab35 size=1 "
    "\"%AssetsFolder%/tv.png\"\r\n"
    "#delete:\"%AppFolder%/old.txt\" \"\"\r\n";
