/*
 * Collects facts about a PDF from the printed output of pdfinfo and pdftotext. The first pdfinfo
 * run decides whether the file counts as readable, and its page count sets the range of the
 * second.
 */
#include "tests/PdfFacts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace korvan::test {
namespace {

// The standard output of a program run to its end; empty when it fails.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that is not installed fails here too, and so looks like an unreadable file.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

PdfFacts ReadPdfFacts(const std::filesystem::path& pdf)
{
    PdfFacts facts;
    const QString file = QString::fromStdString(pdf.string());
    const QString info = Run("pdfinfo", {file});
    const QRegularExpressionMatch pages = QRegularExpression(R"(^Pages:\s+(\d+)$)", QRegularExpression::MultilineOption).match(info);
    if (!pages.hasMatch()) return facts;
    facts.readable = true;
    facts.pages = pages.captured(1).toInt();
    // Only with a page range does pdfinfo print a size line for each page; from "Page    1 size:
    // 595.276 x 841.89 pts" the pattern keeps "595.276 x 841.89".
    const QString sizes = Run("pdfinfo", {"-f", "1", "-l", QString::number(facts.pages), file});
    QRegularExpressionMatchIterator it =
        QRegularExpression(R"(^Page\s+\d+ size:\s+([\d.]+ x [\d.]+) pts)", QRegularExpression::MultilineOption).globalMatch(sizes);
    while (it.hasNext()) facts.pageSizes.push_back(it.next().captured(1).toStdString());
    facts.text = Run("pdftotext", {"-layout", file, "-"}).toStdString();
    return facts;
}

}  // namespace korvan::test
