#pragma once
// GenICam property tree library: a camera's device description XML as
// categories, features, relations and enumeration entries. Each handle
// stands for one tree built from one text; every call returns 0 or one of
// the OXA_E_PROPTREE_* codes of OxaPropertyTreeDefine.h.
#include "OxaPropertyTreeDefine.h"

extern "C" {

#define OXA_PROPERTYTREE_API __attribute__((visibility("default")))

#define OXA_PROPERTYTREE_MAX_HANDLES 50

// length bytes of XML; a handle exists only for a tree that was built.
OXA_PROPERTYTREE_API int OXA_PROPERTYTREE_Create(void** phTree, const char* xml, int length);
OXA_PROPERTYTREE_API int OXA_PROPERTYTREE_GetRootNode(void* h, _OXA_STRUCT_NODE_FEATURE_* root,
                                                      _OXA_STRUCT_NODE_LIST_* features);
// "Root" or a top-level category.
OXA_PROPERTYTREE_API int OXA_PROPERTYTREE_GetNodeList(void* h, const char* category, _OXA_STRUCT_NODE_LIST_* features);
// May mark selectors and remap StructEntry names, so later answers can differ.
OXA_PROPERTYTREE_API int OXA_PROPERTYTREE_GetNodeFeature(void* h, const char* name, _OXA_STRUCT_NODE_FEATURE_* feature);
OXA_PROPERTYTREE_API int OXA_PROPERTYTREE_GetNodeRelation(void* h, const char* name,
                                                          _OXA_STRUCT_NODE_RELATION_* relation);
OXA_PROPERTYTREE_API int OXA_PROPERTYTREE_GetNodeEnumNameValue(void* h, const char* name,
                                                               _OXA_STRUCT_ENUM_NAME_VALUE_* entries);
OXA_PROPERTYTREE_API int OXA_PROPERTYTREE_Destroy(void* h);
// Constant text; empty in this build.
OXA_PROPERTYTREE_API const char* OXA_PROPERTYTREE_GetVersion(void);
}
