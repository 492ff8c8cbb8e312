#pragma once
// Answers every message box in place of the user by the start of its text
// (OK to any other), for as long as it lives, and keeps every text asked.
#include "ui/FancyMessageBox.h"

#include <QStringList>

#include <map>

class ScriptedMessageBoxes
{
public:
    ScriptedMessageBoxes()
    {
        m_previous = SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            asked << request.text;
            for (const auto& [start, answer] : answers)
                if (request.text.startsWith(start))
                    return answer;
            return int(FancyResultOk);
        });
    }
    ~ScriptedMessageBoxes() { SetFancyMessageBoxHook(m_previous); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    std::map<QString, int> answers; // by the start of the text
    QStringList asked;

private:
    FancyMessageBoxHook m_previous;
};
