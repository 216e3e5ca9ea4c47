#pragma once
// Reading the server's answers in tests: the texts of one child element under every parent
// element of a name, in document order.

#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace korvan::tideserver::test {

// For each `parent` element: the text of its direct `child` ("" when it has none).
inline std::vector<std::string> ChildTexts(const std::string& document, const char* parent, const char* child)
{
    std::vector<std::string> texts;
    QXmlStreamReader reader(QByteArray::fromStdString(document));
    std::vector<QString> path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String(child) && !path.empty() && path.back() == QLatin1String(parent)) {
                texts.push_back(reader.readElementText().toStdString());
                continue;
            }
            path.push_back(reader.name().toString());
        } else if (reader.isEndElement()) {
            path.pop_back();
        }
    }
    return texts;
}

inline std::vector<double> ChildNumbers(const std::string& document, const char* parent, const char* child)
{
    std::vector<double> numbers;
    for (const std::string& text : ChildTexts(document, parent, child)) numbers.push_back(std::stod(text));
    return numbers;
}

}  // namespace korvan::tideserver::test
