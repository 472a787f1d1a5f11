/*
 * Holds the refusal texts that scene edits return: constants for fixed sentences, small functions
 * for sentences that carry a value. The constants are views of string literals, which live as long
 * as the program, so they can be passed around freely. The functions return a std::string of their
 * own, so the caller's views need to last just for the call. `inline` lets several source files
 * include the header without duplicate definitions.
 */
#pragma once
// The refusals of scene edits, as the user reads them: Greek, the page's
// language. The few internal refusals in English go through the
// translation table where they are produced.
#include <string>
#include <string_view>

namespace lab::edit_message {

// edit_join and edit_split return this for an index with no body, edit_contact_pair when either of
// its two indices has none.
inline constexpr std::string_view kNoSuchBody = "Δεν υπάρχει τέτοιο σώμα.";
// edit_join tests this before it looks for touching bodies, since the body that takes in the
// others must not be static.
inline constexpr std::string_view kJoinFixed = "Ενώνεται μόνο σώμα που κινείται.";
// Also the answer when the touching bodies are all static or strips, because edit_join passes
// those over before it measures the gap.
inline constexpr std::string_view kJoinNothingTouches = "Κανένα σώμα που κινείται δεν ακουμπά αυτό.";
// Covers both a body without a parts list and one whose list is empty.
inline constexpr std::string_view kAlreadyOneShape = "Το σώμα είναι ήδη ένα σχήμα.";
inline constexpr std::string_view kCircleHasNoCorners = "Ο κύκλος δεν έχει γωνίες.";
inline constexpr std::string_view kRadiusAboveZero = "Η ακτίνα πρέπει να είναι πάνω από μηδέν.";
inline constexpr std::string_view kCornersTooClose = "Οι γωνίες είναι πολύ κοντά για τόση ακτίνα.";
inline constexpr std::string_view kColorForm = "Το χρώμα δίνεται ως #RRGGBB.";
inline constexpr std::string_view kForceOnMovingBody = "Η δύναμη μπαίνει σε σώμα που κινείται.";
inline constexpr std::string_view kNoSuchForce = "Δεν υπάρχει τέτοια δύναμη.";
inline constexpr std::string_view kNoSuchVariable = "Δεν υπάρχει τέτοια μεταβλητή.";
inline constexpr std::string_view kNoSuchPoint = "Δεν υπάρχει τέτοιο σημείο.";
inline constexpr std::string_view kWriteLabelText = "Γράψε το κείμενο της ετικέτας.";
inline constexpr std::string_view kNoSuchLabel = "Δεν υπάρχει τέτοια ετικέτα.";
inline constexpr std::string_view kPositiveG = "Το G πρέπει να είναι θετικός αριθμός.";
inline constexpr std::string_view kPositiveDuration = "Η διάρκεια πρέπει να είναι θετικός αριθμός.";
// edit_paste gives this one answer for text that can't be read and for text that holds no bodies.
inline constexpr std::string_view kNothingToPaste = "Δεν υπάρχει κάτι για επικόλληση.";
inline constexpr std::string_view kCutCrossesNoBody = "Η γραμμή δεν περνά πέρα για πέρα από κάποιο σώμα.";
inline constexpr std::string_view kChooseTwoBodies = "Διάλεξε τουλάχιστον δύο σώματα.";
inline constexpr std::string_view kNoOverlap = "Τα σώματα δεν επικαλύπτονται.";
inline constexpr std::string_view kNothingLeft = "Δεν μένει τίποτα από το σώμα.";
inline constexpr std::string_view kDrawMirrorLine = "Σύρε τη γραμμή του καθρέφτη.";
// edit_move_joint_end also returns this for an end number other than 0 or 1 and for an unreadable
// point.
inline constexpr std::string_view kNoSuchConnection = "Δεν υπάρχει τέτοια σύνδεση.";
inline constexpr std::string_view kPositiveLength = "Το μήκος πρέπει να είναι θετικό.";
inline constexpr std::string_view kUnknownMotorMode = "Άγνωστος τρόπος κινητήρα.";
inline constexpr std::string_view kPositiveRatio = "Ο λόγος πρέπει να είναι θετικός.";
inline constexpr std::string_view kOnlySlotHasAngle = "Μόνο μια σχισμή έχει γωνία.";
inline constexpr std::string_view kAngleIsNumber = "Η γωνία πρέπει να είναι αριθμός.";
inline constexpr std::string_view kOnlyGearsHaveRadii = "Μόνο τα γρανάζια έχουν ακτίνες.";
inline constexpr std::string_view kOnlyStraightSlotSuspension = "Μόνο μια ευθεία σχισμή έχει ανάρτηση.";
inline constexpr std::string_view kOnlyStraightSlotDrivesWheel = "Μόνο μια ευθεία σχισμή κινεί τροχό.";
inline constexpr std::string_view kOnlySpringOnAxis = "Μόνο ένα ελατήριο περιορίζεται στον άξονά του.";
inline constexpr std::string_view kOnlySlotKeepsAngle = "Μόνο μια σχισμή κρατά τη γωνία του σώματος.";
inline constexpr std::string_view kOnlySlotCurves = "Μόνο μια σχισμή γίνεται καμπύλη.";
inline constexpr std::string_view kGearedSlotStraight = "Μια σχισμή με γρανάζια μένει ευθεία.";
// The limit is spelled out in the sentence, with the Greek decimal comma, so a change of the limit
// has to be made here as well.
inline constexpr std::string_view kSlotRadiusAtLeast = "Η ακτίνα πρέπει να είναι τουλάχιστον 0,02 m.";
inline constexpr std::string_view kRadiusIsNumber = "Η ακτίνα πρέπει να είναι αριθμός.";
// The answer of edit_move_joint_end when place_connection_end yields no placement.
inline constexpr std::string_view kEndStaysOnBody =
    "Το άκρο της τροχαλίας μετακινείται σε άλλο σημείο του ίδιου σώματος.";
// Goes with a PointArg whose `valid` is false, as after reading [1]. A number beyond the
// coordinate cap fails in the decoder instead, with the decoder's message.
inline constexpr std::string_view kPointForm = "Το σημείο δίνεται ως [x, y].";
inline constexpr std::string_view kNotAPolygon = "Το σώμα δεν είναι πολύγωνο.";
// The bounds 3 and 48 are part of the text and don't follow any constant.
inline constexpr std::string_view kPolygonCorners = "Ένα πολύγωνο έχει από 3 έως 48 γωνίες.";
inline constexpr std::string_view kSidesMustNotCross = "Οι πλευρές δεν πρέπει να τέμνονται.";
inline constexpr std::string_view kOnlyBoxBecomesPolygon = "Μόνο ένα κουτί γίνεται πολύγωνο.";
inline constexpr std::string_view kTwoDifferentBodies = "Διάλεξε δύο διαφορετικά σώματα.";
inline constexpr std::string_view kNotASlope = "Δεν είναι κεκλιμένο επίπεδο.";
inline constexpr std::string_view kFootTooBig =
    "Η στρογγυλεμένη βάση δεν χωρά σε αυτό το κεκλιμένο: δώσε μικρότερη ακτίνα.";
inline constexpr std::string_view kPositiveInertia = "Η ροπή αδράνειας πρέπει να είναι θετική.";
inline constexpr std::string_view kImageUnreadable = "Η εικόνα δεν διαβάστηκε.";
// edit_loose returns this in three cases: the word names a chain, may_lie_loose rejects the joint
// type, or the ends find no place.
inline constexpr std::string_view kCannotLieLoose = "Αυτή η σύνδεση δεν μπαίνει μόνη της.";
// For an end that is absent altogether; one that is present but malformed gets kPointForm.
inline constexpr std::string_view kEndsMissing = "Λείπουν τα άκρα.";
inline constexpr std::string_view kNoControlValue = "Δεν υπάρχει τιμή για ολισθητή σε αυτή τη σύνδεση.";
inline constexpr std::string_view kNoMeterQuantity = "Δεν υπάρχει μέγεθος για μετρητή σε αυτή τη σύνδεση.";
inline constexpr std::string_view kCheckNeedsValues = "Δώσε αναμενόμενη τιμή και ανοχή.";
inline constexpr std::string_view kUntimedCheckNeedsEnd =
    "Ένας έλεγχος χωρίς χρόνο διαβάζεται εκεί που σταματά η σκηνή: δώσε συνθήκη τέλους ή χρόνο.";

// The view edit and the copy.
inline constexpr std::string_view kViewUnreadable = "Δεν διαβάστηκε η ρύθμιση.";
inline constexpr std::string_view kCopyUnreadable = "Δεν διαβάστηκε.";
inline constexpr std::string_view kNoBodyChosen = "Δεν επιλέχθηκε σώμα.";

// Messages with a value in them.
inline std::string formula_error(std::string_view formula, std::string_view message) {
  // The formula stands in guillemets and the message follows the colon: "a+" with message "m"
  // gives Ο τύπος «a+»: m. append takes the views with their lengths, so they need no terminating
  // zero.
  return std::string("Ο τύπος «").append(formula).append("»: ").append(message);
}
inline std::string formula_unreadable(std::string_view message) {
  return std::string("Ο τύπος δεν διαβάζεται: ").append(message);
}
inline std::string condition_error(std::string_view condition, std::string_view message) {
  return std::string("Η συνθήκη «").append(condition).append("»: ").append(message);
}
inline std::string variable_taken(std::string_view name) {
  // The closing guillemet comes before the full stop, so "v" ends the sentence as «v».
  return std::string("Υπάρχει ήδη μεταβλητή «").append(name).append("».");
}
inline std::string bad_variable_name(std::string_view name) {
  return std::string("«").append(name).append("» δεν μπορεί να είναι όνομα μεταβλητής.");
}
inline std::string bad_variable_rename(std::string_view name) {
  return std::string("«").append(name).append("» δεν μπορεί να είναι όνομα αυτής της μεταβλητής.");
}
inline std::string name_taken(std::string_view name) {
  return std::string("Υπάρχει ήδη κάτι με το όνομα «").append(name).append("».");
}
// The operation comes last and unquoted: "jump" gives Άγνωστη πράξη: jump.
inline std::string unknown_operation(std::string_view op) { return std::string("Άγνωστη πράξη: ").append(op); }

}  // namespace lab::edit_message
