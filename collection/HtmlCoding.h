#pragma once
// Text codings for text that leaves or enters the program through the web:
// entities and tags of text cut out of web pages, character entities of
// exported HTML, and the two URL encodings that together turn a search text
// into the query part of a web address. Each changes its text in place and
// keeps no state. No input makes one fail or loop.
#include <QString>

// Removes CR and LF; decodes "&nbsp;", "&amp;", "&quot;" and "<br/>" (to a
// blank), then the entities by number ("&#233;", "&#xE9;"; the low 16 bits of
// the code); removes every tag unless keepTags is set; trims white space.
// An entity by number without a ";" after it ends that step and stays.
void DecodeHtmlEntities(QString& text, bool keepTags = false);

// Trims white space; writes every character from code 160 up as "&#%d;" of
// its 16-bit code unit (a character outside the Basic Multilingual Plane
// becomes two entities) and removes the characters 140 to 159.
void EncodeHtmlEntities(QString& text);

// Escapes the characters that have a meaning in a query: "%" (first), blank
// as "+", "&", "'", "?", "!", the double-quote character and "#".
void UrlEncodeReserved(QString& text);

// Writes every character from code 128 up as the "%XX" escapes of its UTF-8
// bytes; a lone surrogate becomes the encoded replacement character U+FFFD.
void UrlEncodeUtf8(QString& text);
