#pragma once
// The amount fetched since start: the characters of every text that
// FetchUrlText returned plus the bytes of every file the downloads wrote.
// Any thread may add to it.
#include <QtGlobal>

double DownloadedTotal();
void AddToDownloadedTotal(qint64 amount);
