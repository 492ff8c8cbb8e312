#pragma once
// The awards page of an IMDb title read into its awards code, and the Top
// 250 chart read into one title's rank or the whole list of ids by rank.
#include <QString>
#include <QStringList>

// The entries of event (for example "Academy Awards, USA") on an awards
// page that mention word ("Winner", "Nominee"); 0 without the page's JSON.
int CountImdbAwards(const QString& page, const QString& event, const QString& word);

// "O%02d%02dG%02dB%02d": Academy Awards won and nominated, Golden Globes and
// BAFTA Awards won (O0000G00B00 for a page without its JSON).
QString ImdbAwardsCode(const QString& page);

// True when the page holds the awards data (its JSON block). Only such a page
// gives an awards code: any other page that came (a notice sent with status
// 200) says nothing about the title's awards.
bool IsImdbAwardsPage(const QString& page);

// The rank of a title id (digits) in the chart's embedded data (2023 on), or
// in its table of 2014 to 2023 (<tbody class="lister-list">) on a page
// without that data; 0 when the title is not in the chart, -1 when the page
// holds neither (it did not load, or a notice came instead): then nothing is
// known of the rank.
int ReadImdbTop250Rank(const QString& chart, const QString& titleId);

// The chart's list, from its table of 2014 to 2023 or its list of 2023 on:
// index r - 1 holds the id (digits) of rank r; places of unreadable items
// stay empty.
QStringList ReadImdbTop250List(const QString& chart);

// The 1-based place of an exactly equal id in the list, -1 when absent.
int FindInTop250List(const QStringList& list, const QString& titleId);
