#pragma once
// How a view is put on paper: the four margins in points and whether it is centred
// on the page. The shared one is what print operations use unless given another.
#include <string>

struct PrintInfo
{
    double topMargin = 72;
    double leftMargin = 72;
    double bottomMargin = 72;
    double rightMargin = 72;
    bool horizontallyCentered = true;
    bool verticallyCentered = true;

    static PrintInfo &sharedPrintInfo();
    // One line naming every setting, for the log.
    std::string description() const;
};
