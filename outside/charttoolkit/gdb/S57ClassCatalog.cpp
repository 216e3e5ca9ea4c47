// The S-57 feature class catalogue of workspaces: the chart engine's object class and attribute
// tables.
#include "outside/chartengine/store/Dictionary.h"
#include "outside/charttoolkit/gdb/SencWorkspace.h"

namespace sdk::gdb {

namespace {

// One permitted value of an attribute. It keeps its own copy of the text and so does not depend on
// the dictionary.
class ListedValue final : public ComponentImpl<IClassListedValue> {
public:
    explicit ListedValue(std::string name) : name_(std::move(name)) {}
    SDKResult GetName(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = SDKStringCreateA(name_);
        return SDK_OK;
    }

private:
    std::string name_;
};

// The attribute side of a Class, reached through Class::QueryInterface: tells whether values are
// chosen from a list and gives the texts of the listed codes.
class AttributeKind final : public ComponentImpl<IAttributeClass> {
public:
    AttributeKind(std::shared_ptr<const ce::Dictionary> dictionary, const ce::AttributeInfo& info)
        : dictionary_(std::move(dictionary)), info_(info)
    {
    }
    // 2 for the dictionary types 'E' and 'L', 1 for all others.
    SDKResult GetValueKind(int32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = info_.type == 'E' || info_.type == 'L' ? 2 : 1;
        return SDK_OK;
    }
    SDKResult GetListedValue(int64_t code, IClassListedValue** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // The range is checked before the code is narrowed to 32 bits: 4294967297 would otherwise
        // become 1 and give the text of value 1. An unknown code yields an empty text and ends as
        // SDK_E_NOT_FOUND too.
        const std::string text = code >= 0 && code <= INT32_MAX ? dictionary_->enumText(info_.code, int32_t(code)) : std::string();
        if (text.empty()) return SDK_E_NOT_FOUND;
        return HandOut<IClassListedValue>(new ListedValue(text), out);
    }

private:
    std::shared_ptr<const ce::Dictionary> dictionary_;
    // Refers into the tables of the dictionary, which dictionary_ keeps alive even after the
    // catalogue and the Class are gone.
    const ce::AttributeInfo& info_;
};

// Serves both object classes and attributes. A non-null attribute_ marks an attribute and is what
// makes IAttributeClass available.
class Class final : public ComponentImpl<IClass> {
public:
    Class(std::shared_ptr<const ce::Dictionary> dictionary, int32_t code, std::string acronym, std::string name,
          const ce::AttributeInfo* attribute)
        : dictionary_(std::move(dictionary)), code_(code), acronym_(std::move(acronym)), name_(std::move(name)), attribute_(attribute)
    {
    }
    SDKResult GetCode(int32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = code_;
        return SDK_OK;
    }
    SDKResult GetAcronym(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = SDKStringCreateA(acronym_);
        return SDK_OK;
    }
    SDKResult GetName(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = SDKStringCreateA(name_);
        return SDK_OK;
    }
    // IAttributeClass is implemented by a separate object, made anew at each query, so two queries
    // do not give the same pointer. An object class answers SDK_E_NOT_IMPLEMENTED; other
    // interfaces, and a null `out`, go to the base class.
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        if (out && id == MakeInterfaceId(IAttributeClass::kInterfaceName)) {
            *out = nullptr;
            if (!attribute_) return SDK_E_NOT_IMPLEMENTED;
            return HandOut<IAttributeClass>(new AttributeKind(dictionary_, *attribute_), reinterpret_cast<IAttributeClass**>(out));
        }
        return ComponentImpl<IClass>::QueryInterface(id, out);
    }

private:
    std::shared_ptr<const ce::Dictionary> dictionary_;
    int32_t code_;
    std::string acronym_, name_;
    const ce::AttributeInfo* attribute_;
};

// Looks codes up in the shared dictionary and wraps each hit in a new Class. Object classes and
// attributes are numbered apart, so one code can be valid in both calls and mean different things.
class Catalog final : public ComponentImpl<IClassCatalog> {
public:
    explicit Catalog(std::shared_ptr<const ce::Dictionary> dictionary) : dictionary_(std::move(dictionary)) {}
    SDKResult GetFeatureClass(int32_t code, IClass** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        const ce::ObjectClassInfo* info = dictionary_->objectClass(code);
        if (!info) return SDK_E_NOT_FOUND;
        // The null attribute marks the result as an object class.
        return HandOut<IClass>(new Class(dictionary_, code, info->acronym, info->name, nullptr), out);
    }
    SDKResult GetAttributeClass(int32_t code, IClass** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        const ce::AttributeInfo* info = dictionary_->attribute(code);
        if (!info) return SDK_E_NOT_FOUND;
        return HandOut<IClass>(new Class(dictionary_, code, info->acronym, info->name, info), out);
    }

private:
    std::shared_ptr<const ce::Dictionary> dictionary_;
};

}  // namespace

SDKResult MakeS57ClassCatalog(IClassCatalog** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    // Without the standard dictionary no catalogue is made, so the classes above can use
    // dictionary_ without checking it.
    auto dictionary = ce::Dictionary::standard();
    if (!dictionary) return SDK_E_NOT_INITIALISED;
    return HandOut<IClassCatalog>(new Catalog(std::move(dictionary)), out);
}

}  // namespace sdk::gdb
