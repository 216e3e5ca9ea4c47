/*
 * Checks the toolkit's variant value, its typed arrays and the parameter set of a graphic context.
 * A variant holds a type code beside separate fields for an integer, a real, a text and an array,
 * and conversion changes it in place, so the tests look at both the code and the field it selects.
 * The array tests follow ownership: a raw array is either handed to a variant or deleted by hand,
 * and a duplicate has an array of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "outside/charttoolkit/GraphicContextInitParametersHelper.h"
#include "outside/charttoolkit/SdkArray.h"
#include "outside/charttoolkit/SdkValues.h"

using namespace sdk;

// The toolkit's type codes, one table for every caller.
TEST(SdkAny, TypeCodesAreTheToolkits)
{
    const struct {
        uint16_t code, expected;
        const char* legend;
    } rows[] = {
        {SDKAny::kEmpty, 0, "empty"},   {SDKAny::kNull, 1, "null"},     {SDKAny::kUInt8, 2, "u8"},      {SDKAny::kUInt16, 3, "u16"},
        {SDKAny::kUInt32, 4, "u32"},    {SDKAny::kUInt64, 5, "u64"},    {SDKAny::kInt8, 6, "i8"},       {SDKAny::kInt16, 7, "i16"},
        {SDKAny::kInt32, 8, "i32"},     {SDKAny::kInt64, 9, "i64"},     {SDKAny::kFloat, 10, "float"},  {SDKAny::kDouble, 11, "double"},
        {SDKAny::kBool, 12, "boolean"}, {SDKAny::kTime, 13, "time"},    {SDKAny::kString, 14, "string"}, {SDKAny::kArray, 16, "array"},
    };
    // The numbers are written out because callers rely on the values themselves: reordering the
    // constants must fail here. The table goes from 14 to 16 without a 15.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(row.code, row.expected);
    }
}

// Whole-number results are in `number` and floating ones in `real`, with the other field left at
// 0: 3 converted to double gives number 0 and real 3.0.
TEST(SdkAny, ChangeTypeConvertsNumbersWithinTheTargetRange)
{
    const struct {
        SDKAny from;
        uint16_t to;
        SDKResult result;
        int64_t number;
        double real;
        const char* legend;
    } rows[] = {
        {SDKAnyInitInt64(255), SDKAny::kUInt8, SDK_OK, 255, 0, "fits an unsigned byte"},
        {SDKAnyInitInt64(256), SDKAny::kUInt8, SDK_E_NOT_CONVERTIBLE, 0, 0, "too large for a byte"},
        {SDKAnyInitInt64(-1), SDKAny::kUInt32, SDK_E_NOT_CONVERTIBLE, 0, 0, "negative to unsigned"},
        {SDKAnyInitInt64(-128), SDKAny::kInt8, SDK_OK, -128, 0, "signed byte edge"},
        {SDKAnyInitInteger(SDKAny::kUInt16, 7), SDKAny::kInt32, SDK_OK, 7, 0, "unsigned 16 to signed 32"},
        {SDKAnyInitReal(SDKAny::kDouble, -2.75), SDKAny::kInt32, SDK_OK, -2, 0, "double truncates toward zero"},
        {SDKAnyInitInt64(3), SDKAny::kDouble, SDK_OK, 0, 3.0, "integer to double"},
        {SDKAnyInitString(u"1234"), SDKAny::kInt32, SDK_OK, 1234, 0, "digits to integer"},
        {SDKAnyInitString(u"12a"), SDKAny::kInt32, SDK_E_NOT_CONVERTIBLE, 0, 0, "not digits"},
        {SDKAnyInitBool(true), SDKAny::kInt64, SDK_OK, 1, 0, "boolean to integer"},
        {SDKAnyInitInt64(5), SDKAny::kBool, SDK_OK, 1, 0, "integer to boolean"},
        {SDKAnyInitTime(1709298309250), SDKAny::kInt64, SDK_OK, 1709298309250, 0, "time to integer"},
        {SDKAnyInitInt64(1), SDKAny::kString, SDK_E_NOT_CONVERTIBLE, 0, 0, "no conversion to text"},
        {SDKAny{}, SDKAny::kInt32, SDK_E_NOT_CONVERTIBLE, 0, 0, "empty"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        // Works on a copy, since the conversion overwrites its argument and the row is needed for
        // comparison.
        SDKAny value = row.from;
        ASSERT_EQ(SDKAnyChangeType(value, row.to), row.result);
        if (row.result != SDK_OK) {
            // A refused conversion keeps the old type, so the caller still has a usable value.
            EXPECT_EQ(value.type, row.from.type);
            continue;
        }
        EXPECT_EQ(value.type, row.to);
        EXPECT_EQ(value.number, row.number);
        EXPECT_DOUBLE_EQ(value.real, row.real);
    }
    // An unsigned 64-bit value above the signed range keeps its bits.
    SDKAny big = SDKAnyInitReal(SDKAny::kDouble, 18446744073709549568.0);
    ASSERT_EQ(SDKAnyChangeType(big, SDKAny::kUInt64), SDK_OK);
    // The value is 2^64 - 2048, the largest double below 2^64. As a signed number the same bits
    // read -2048, so callers have to cast back to unsigned.
    EXPECT_EQ(static_cast<uint64_t>(big.number), 18446744073709549568ull);
    // The number is cut to the width of its type: 200 does not fit a signed byte and wraps to 200
    // - 256 = -56.
    EXPECT_EQ(SDKAnyInitInteger(SDKAny::kInt8, 200).number, -56);
}

TEST(SdkAny, DuplicateCopiesArraysAndInitEmpties)
{
    const uint32_t bounds[] = {4};
    SDKArray* made = nullptr;
    ASSERT_EQ(SDKArrayCreate(SDKAny::kUInt8, 1, bounds, &made), SDK_OK);
    ASSERT_EQ(made->data.size(), 4u);
    made->data[2] = std::byte{9};
    SDKAny any;
    // SDKArrayPtr takes over the raw array, so it must not be deleted by hand afterwards.
    ASSERT_EQ(SDKAnyInitArray(SDKArrayPtr(made), &any), SDK_OK);
    SDKAny copy;
    ASSERT_EQ(SDKAnyDuplicate(any, &copy), SDK_OK);
    ASSERT_TRUE(copy.array);
    // Another array with equal content: the copy stays valid whatever becomes of the original.
    EXPECT_NE(copy.array.get(), any.array.get());
    EXPECT_EQ(copy.array->data, any.array->data);
    EXPECT_EQ(copy.type, SDKAny::kArray);
    EXPECT_EQ(SDKAnyDuplicate(any, nullptr), SDK_E_POINTER);

    SDKAnyInit(&copy);
    EXPECT_EQ(copy.type, SDKAny::kEmpty);
    // Emptying a variant also lets go of its array, not only of the type code.
    EXPECT_FALSE(copy.array);

    SDKString text = u"abc";
    SDKStringDelete(&text);
    EXPECT_TRUE(text.empty());
}

TEST(SdkArray, RefusesWhatCannotBeAnArray)
{
    const uint32_t two[] = {3, 5};
    SDKArray* array = nullptr;
    ASSERT_EQ(SDKArrayCreate(SDKAny::kInt32, 2, two, &array), SDK_OK);
    // 3 x 5 elements of 4 bytes each are 60 bytes.
    EXPECT_EQ(array->data.size(), 60u);
    SDKArrayDelete(array);
    EXPECT_EQ(SDKArrayCreate(SDKAny::kString, 1, two, &array), SDK_E_ARGUMENT);
    // A refusal sets the pointer to null; here it still held the address of the array just
    // deleted.
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(SDKArrayCreate(SDKAny::kUInt8, 0, two, &array), SDK_E_ARGUMENT);
    const uint32_t huge[] = {65536, 65536};
    // 65536 x 65536 is 2^32, which would wrap to 0 in 32-bit arithmetic and pass for a tiny array.
    EXPECT_EQ(SDKArrayCreate(SDKAny::kUInt8, 2, huge, &array), SDK_E_ARGUMENT);
    EXPECT_EQ(SDKArrayCreate(SDKAny::kUInt8, 1, nullptr, &array), SDK_E_POINTER);
}

TEST(GraphicContextInitParameters, StartEmptyAndKeepCopies)
{
    SDKRefPtr<vis::scene::IGraphicContextInitialParameters> parameters;
    ASSERT_EQ(vis::scene::GraphicContextInitParametersHelper::Create(parameters.put()), SDK_OK);
    SDKAny value;
    // A parameter that was never set is reported as not found, not as an empty value.
    EXPECT_EQ(parameters->GetParameter(1, &value), SDK_E_NOT_FOUND);
    ASSERT_EQ(parameters->SetParameter(1, SDKAnyInitString(u"x")), SDK_OK);
    ASSERT_EQ(parameters->GetParameter(1, &value), SDK_OK);
    EXPECT_EQ(value.text, u"x");
    SDKRefPtr<ISDKComponent> base;
    EXPECT_EQ(QueryAs(parameters.get(), base), SDK_OK);
}
