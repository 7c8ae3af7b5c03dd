// Words of the host's resource language for scripting elements. Plain macros: resource
// definitions include this through the C preprocessor.
#pragma once

// Access of a property, as a provider's Property entry declares it.
#define kReadOnly 1
#define kWriteOnly 2
#define kReadWrite 3

// Value types of properties.
#define t_Any '****'
#define t_Bool 'bool'
#define t_Int32 'long'
#define t_Real 'doub'
#define t_String 'TEXT'
#define t_Enum 'enum'
#define t_Object 'obj '
#define t_List 'list'

// Scripting versions, for the range of versions a provider entry serves.
#define kScriptingVersion50 50
#define kScriptingVersion60 60
#define kScriptingVersionLatest 0x7FFFFFFF

// The C++ headers declare kInvalidClass as a constant, which the resource compiler does not see.
#ifdef __RESOURCE__
#define kInvalidClass 0
#endif
