#include "code_generation/utils/data_types.h"

namespace vt {

using namespace vantrel;  // the type names read as the tables

const std::map<VtBaseDataType, DataTypeSet>& dataTypeConversions() {
  static const std::map<VtBaseDataType, DataTypeSet> table{
      {Integer, {Integer, Double, String}},
      {Double, {Double, String}},
      {String, {String}},
      {Color, {Color}},
      {ImagePath, {ImagePath, MediaPath}},
      {VideoPath, {VideoPath, MediaPath}},
      {AudioPath, {AudioPath}},
      {MediaPath, {MediaPath}},
      {Boolean, {Boolean, String}},
      {DateTime, {DateTime, String}},
      {DocumentReference, {DocumentReference}},
      {Document, {Document}},
      {JSON, {JSON}},
      {WidgetProperty, {WidgetProperty}},
      {TimestampRange, {TimestampRange}},
      {LatLng, {LatLng, String}},
      {GooglePlace, {GooglePlace}},
      {ApiResponse, {ApiResponse}},
      {RevenueCatPackage, {RevenueCatPackage}},
      {RevenueCatOffering, {RevenueCatOffering}},
      {DataStruct, {DataStruct}},
      {Enum, {Enum, String}},
      {UploadedFile, {UploadedFile}},
      {PostgresRow, {PostgresRow}},
      {SQLiteRow, {SQLiteRow}},
      {CustomCloudFunctionResponse, {CustomCloudFunctionResponse}},
      {ResponseStreamMessage, {ResponseStreamMessage}},
      {WidgetBuilder, {WidgetBuilder}},
      {CustomClass, {CustomClass}},
      {CustomEnum, {CustomEnum}},
      {Action, {Action}},
  };
  return table;
}

const std::map<VtBaseDataType, DataTypeSet>& listDataTypeConversions() {
  static const std::map<VtBaseDataType, DataTypeSet> table{{Enum, {String}}};
  return table;
}

DataTypeSet getListDataTypeConversions(VtBaseDataType type) {
  auto it = listDataTypeConversions().find(type);
  return it == listDataTypeConversions().end() ? DataTypeSet{} : it->second;
}

const std::map<VtBaseDataType, std::string>& kFieldTypeMap() {
  static const std::map<VtBaseDataType, std::string> table{
      {Integer, "int"},
      {Double, "double"},
      {String, "String"},
      {ImagePath, "String"},
      {VideoPath, "String"},
      {AudioPath, "String"},
      {MediaPath, "String"},
      {Color, "Color"},
      {Boolean, "bool"},
      {DocumentReference, "DocumentReference"},
      {DateTime, "DateTime"},
      {JSON, "dynamic"},
      {TimestampRange, "DateTimeRange"},
      {LatLng, "LatLng"},
      {GooglePlace, "VtPlace"},
      {ApiResponse, "ApiCallResponse"},
      {RevenueCatPackage, "revenue_cat.Package"},
      {RevenueCatOffering, "revenue_cat.Offering"},
      {Action, "Future Function"},
      {WidgetBuilder, "Widget Function"},
      {UploadedFile, "VtUploadedFile"},
      {CustomCloudFunctionResponse, "CustomCloudFunctionResponse"},
      {ResponseStreamMessage, "ResponseStreamMessage"},
  };
  return table;
}

const DataTypeSet& kStringTypes() {
  static const DataTypeSet types{String, ImagePath, VideoPath, AudioPath, MediaPath};
  return types;
}

bool isMediaType(VtBaseDataType type) { return type == ImagePath || type == VideoPath || type == AudioPath; }

}  // namespace vt
