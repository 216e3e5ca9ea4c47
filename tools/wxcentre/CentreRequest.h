#pragma once
// A weather request as the stand-in data centre reads it, in either generation of the request
// documents, and the status document it answers with, in the same form.

#include <optional>
#include <string>
#include <vector>

#include <QString>

namespace korvan::wxcentre {

struct CentreProduct {
    int id = -1;
    int period = 0;    // days
    int timeStep = 0;  // hours
    double north = 0, south = 0, west = 0, east = 0;
    std::vector<int> objects;
};

struct CentreRequest {
    bool generation2 = false;  // "SentRequest" with a "Type": times as texts
    bool subscription = false;
    std::string id;
    QString sendTimeText;      // as the request wrote it
    double sendTime = 0;       // days since 1899-12-30
    std::string format = "grib";
    std::vector<CentreProduct> products;
};

// None, with `error`, when the text is not a request document.
std::optional<CentreRequest> ReadCentreRequest(const QString& document, std::string& error);

struct CentreStatus {
    int percentage = 0;
    int state = 0;      // 0 queued, 1 in progress, 2 completed, 3 failed
    QString error;
    int requestNumber = 0;
    double startDate = -1;  // days; -1 none
    std::string id;         // the identifier answered; normally the request's
};

// The request document with the status, in the request's form.
QString StatusDocument(const CentreRequest& request, const CentreStatus& status);

// "yyyy-mm-ddThh:nn:ssZ" and back (days since 1899-12-30).
QString DateText(double days);
std::optional<double> DaysOfDateText(const QString& text);

}  // namespace korvan::wxcentre
