#pragma once
// The report files of one call of the shell (a batch run over its arguments,
// one Make Report File or Print command): no report made in a call replaces
// another of the same call. Two traces of one name from different folders
// (A/LINK.SOR and B/LINK.SOR) would both be reported as LINK.PDF, so the
// later one gets a number before its extension (LINK_2.PDF, LINK_3.PDF ...).
// Outside a call names are used as they are.

#include <mutex>
#include <set>
#include <string>

class CReportCallNames {
public:
    // Starts a call with no name taken.
    void Begin();
    // Ends the call: names are used as they are again.
    void End();
    // The path the report is written to: the path itself when no report of
    // this call has taken it, else the first free "<stem>_<n><extension>"
    // (n from 2); the path returned is taken.
    std::string Claim(const std::string& path);

private:
    std::mutex mutex_;
    bool open_ = false;
    std::set<std::string> taken_;
};
