#include "weatherrouting/window/LocalNumbers.h"

#include <QLocale>

namespace korvan::weatherrouting {

std::optional<double> LocalNumber(std::string_view text)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

double EditNumber(const QString& text)
{
    QString local = text;
    local.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return LocalNumber(local.toStdString()).value_or(0.0);
}

QString LocalNumberText(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

}  // namespace korvan::weatherrouting
