#pragma once
// Builds S-57 (edition 3.1) exchange files of our own: a base cell with chain-node topology
// (isolated nodes for points and soundings, edges between connected nodes for lines and area
// rings) and feature records pointing at them, and update files that change or delete features.
// Positions are degrees (WGS 84), written with a coordinate factor of 10^7; depths in metres
// with a sounding factor of 10.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chartimport/iso8211/writer/Iso8211Writer.h"

namespace korvan::s57gen {

using chartimport::iso8211::writer::Field;
using chartimport::iso8211::writer::FieldBuilder;
using chartimport::iso8211::writer::FieldDefinition;
using chartimport::iso8211::writer::Iso8211Writer;
using chartimport::iso8211::writer::Record;
using chartimport::iso8211::writer::WriterLayout;

struct Position {
    double lonDeg;
    double latDeg;
};

struct Sounding {
    double lonDeg;
    double latDeg;
    double depthMetres;
};

// Attribute values by S-57 attribute code, as the text the file carries ("3.5", "1,3").
using Attributes = std::vector<std::pair<int, std::string>>;

struct CellHeader {
    std::string name;              // cell name, 8 characters
    int intendedUsage = 5;         // INTU 1..6
    int edition = 1;
    int agency = 550;              // AGEN
    int compilationScale = 22000;  // CSCL
    std::string issueDate = "20260101";
    std::string comment;
};

// A feature as the update files name it.
struct FeatureRef {
    uint32_t recordId = 0;
    int objectClass = 0;
    int primitive = 0;  // 1 point, 2 line, 3 area
    uint32_t fidn = 0;
    int recordVersion = 1;
};

class S57Cell {
public:
    explicit S57Cell(CellHeader header) : header_(std::move(header)) {}

    FeatureRef addPoint(int objectClass, const Attributes& attributes, Position p);
    FeatureRef addLine(int objectClass, const Attributes& attributes, const std::vector<Position>& chain);
    // Rings: the outer boundary first, then holes; each ring closed or not (it is closed here).
    FeatureRef addArea(int objectClass, const Attributes& attributes, const std::vector<std::vector<Position>>& rings);
    FeatureRef addSoundings(const Attributes& attributes, const std::vector<Sounding>& soundings);
    // A feature without geometry (primitive N/A).
    FeatureRef addWithoutGeometry(int objectClass, const Attributes& attributes);

    // Writes "<folder>/<name>.000". Throws std::runtime_error when it cannot.
    std::filesystem::path write(const std::filesystem::path& folder) const;

private:
    struct Spatial {
        int rcnm;
        uint32_t rcid;
        int orientation;
        int usage;
    };
    uint32_t connectedNode(Position p);
    uint32_t edge(const std::vector<Position>& chain);
    FeatureRef addFeature(int objectClass, int primitive, const Attributes& attributes, std::vector<Spatial> spatial);

    CellHeader header_;
    std::vector<Record> vectors_;
    std::vector<Record> features_;
    std::vector<std::pair<Position, uint32_t>> nodes_;
    uint32_t nextVectorId_ = 1;
    uint32_t nextFeatureId_ = 1;
    int isolatedNodes_ = 0, connectedNodes_ = 0, edges_ = 0, metaFeatures_ = 0;
};

// One update file of a cell: feature records that change attributes or delete features.
class S57Update {
public:
    S57Update(CellHeader header, int updateNumber, std::string updateDate)
        : header_(std::move(header)), updateNumber_(updateNumber), updateDate_(std::move(updateDate))
    {
    }
    // Sets (or adds) the given attributes of the feature; an empty value deletes one.
    // Both raise the feature's record version, as the file records it.
    void modify(FeatureRef& feature, const Attributes& attributes);
    void remove(FeatureRef& feature);
    // Writes "<folder>/<name>.<nnn>". Throws std::runtime_error when it cannot.
    std::filesystem::path write(const std::filesystem::path& folder) const;

private:
    CellHeader header_;
    int updateNumber_;
    std::string updateDate_;
    std::vector<Record> records_;
};

}  // namespace korvan::s57gen
