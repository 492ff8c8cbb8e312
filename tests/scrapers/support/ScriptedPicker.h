#pragma once
// A result picker that gives a fixed answer and keeps what it was shown.
#include "scrapers/core/ResultPicker.h"

class ScriptedPicker : public ResultPicker
{
public:
    explicit ScriptedPicker(PickerAnswer answer) : m_answer(std::move(answer)) {}
    PickerAnswer Pick(const PickerRequest& request) override
    {
        ++shown;
        last = request;
        return m_answer;
    }
    int shown = 0;
    PickerRequest last;

private:
    PickerAnswer m_answer;
};
