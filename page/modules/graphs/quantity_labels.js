// Greek names of the engine's graph quantities; a name missing here shows as
// the engine gives it.
const GREEK = {
  Time: 'Χρόνος t', 'Pos X': 'Θέση x', 'Pos Y': 'Θέση y', 'Vel X': 'υx', 'Vel Y': 'υy',
  Speed: 'Ταχύτητα υ', Acceleration: 'Επιτάχυνση α', 'Acc X': 'αx', 'Acc Y': 'αy', Force: 'Συνισταμένη δύναμη',
  'Net Force X': 'ΣFx', 'Net Force Y': 'ΣFy', 'Normal Force': 'Κάθετη δύναμη', Friction: 'Τριβή',
  'Kinetic Energy': 'Κινητική ενέργεια', 'Potential Energy': 'Δυναμική ενέργεια', 'Total Energy': 'Μηχανική ενέργεια',
  'Scene KE': 'Κινητική ενέργεια σκηνής', 'Scene PE': 'Δυναμική ενέργεια σκηνής', 'Scene Total E': 'Ενέργεια σκηνής',
  EMF: 'ΗΕΔ', Current: 'Ρεύμα', 'Joule Heat': 'Θερμότητα Joule', 'Distance r': 'Απόσταση r',
  'Areal Velocity': 'Εμβαδική ταχύτητα', 'Angular Velocity': 'Γωνιακή ταχύτητα ω', 'Angular Momentum': 'Στροφορμή',
  Momentum: 'Ορμή', 'Scene px': 'Ορμή σκηνής px', 'Scene py': 'Ορμή σκηνής py',
  'Centripetal Acceleration': 'Κεντρομόλος επιτάχυνση', 'Centripetal Force': 'Κεντρομόλος δύναμη',
  'Tangential Acceleration': 'Επιτρόχια επιτάχυνση', 'Displacement x': 'Απομάκρυνση x',
  'Restoring Force': 'Δύναμη επαναφοράς', 'Period T': 'Περίοδος T', 'Amplitude A': 'Πλάτος A',
  'Voltage V': 'Τάση V', 'Current I': 'Ένταση I', 'Power P': 'Ισχύς P', 'Temperature T': 'Θερμοκρασία T',
  'Pressure P': 'Πίεση P', 'Volume V': 'Όγκος V',
};

export function quantityName(name) {
  return GREEK[name] || name;
}

export function quantityLabel(quantity) {
  return `${quantityName(quantity.name)}${quantity.unit ? ` (${quantity.unit})` : ''}`;
}
