// Text forms of oneof cases.

#include "gen/message/case_names.h"

#include <gtest/gtest.h>

#include "gen/schema.h"

namespace {

TEST(CaseNames, MemberOrNotSet) {
  vantrel::VtAction action;
  EXPECT_EQ(vt::oneofCaseText(action, "action"), "VtAction_Action.notSet");
  action.mutable_send_sms();
  EXPECT_EQ(vt::oneofCaseText(action, "action"), "VtAction_Action.sendSMS");

  vantrel::VtValue value;
  value.mutable_variable();
  EXPECT_EQ(vt::oneofCaseText(value, "value"), "VtValue_Value.variable");

  vantrel::VtPassedParameters params;
  EXPECT_EQ(vt::oneofCaseText(params, "name"), "VtPassedParameters_Name.notSet");
  EXPECT_EQ(vt::oneofCaseText(params, "no_such_oneof"), "");

  const auto* oneof = vantrel::VtRandomData::descriptor()->FindOneofByName("type");
  ASSERT_NE(oneof, nullptr);
  EXPECT_EQ(vt::oneofCaseEnumName(*oneof), "VtRandomData_Type");
  EXPECT_EQ(vt::oneofCaseMemberName(*oneof, 6), "doubl");
  EXPECT_EQ(vt::oneofCaseMemberName(*oneof, 0), "notSet");
}

}  // namespace
